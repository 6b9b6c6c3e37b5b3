// The name of an object's own class as written in the code ("ShopLayer",
// "MainMenuScene"), without namespaces, so that traces and log lines can name
// scenes and dialogs without each of them saying what it is called.
#pragma once

#include <string>
#include <typeinfo>

std::string className(const std::type_info& type);

template <typename T>
std::string classNameOf(const T& object) {
    return className(typeid(object));
}
