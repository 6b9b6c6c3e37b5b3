/*
 * Reads a .fnt text line by line into a BitmapFontDescription. The first word of a line picks the
 * handler, and the rest is split into key and value texts that number() converts on demand. The
 * "common" line has to precede pages and chars, because it sets the page count their ids are
 * checked against. Any handler can stop the parse by throwing FontError, which parseBitmapFont()
 * turns into the returned message.
 */
#include "platform/io/bitmap_font_description.h"

#include <charconv>
#include <optional>
#include <sstream>

namespace qv {
namespace {

// Bounds the page list before it is allocated from a number in the file.
constexpr int kMaxPages = 16;
constexpr char32_t kMaxCodePoint = 0x10FFFF;

using Fields = std::map<std::string, std::string, std::less<>>;

// `key=value key="quoted value" ...` after the line's tag.
Fields fieldsOf(std::string_view line) {
    // "id=65 x=2" gives id "65" and x "2". A key given twice keeps its last value, and trailing
    // text without '=' is ignored.
    Fields fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t eq = line.find('=', i);
        if (eq == std::string_view::npos) break;
        std::string key(line.substr(i, eq - i));
        i = eq + 1;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            // Inside quotes spaces belong to the value, so file="my font.png" stays whole. A
            // missing closing quote lets the value run to the end of the line; i then passes the
            // end and the loop stops.
            std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) close = line.size();
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            std::size_t end = line.find_first_of(" \t", i);
            if (end == std::string_view::npos) end = line.size();
            value = line.substr(i, end - i);
            i = end;
        }
        fields[key] = value;
    }
    return fields;
}

// Used only inside this parser and never leaves parseBitmapFont().
struct FontError {
    std::string what;
};

class Parser {
public:
    BitmapFontDescription parse(const std::string& text);

private:
    [[noreturn]] void fail(const std::string& what) {
        throw FontError{"line " + std::to_string(lineNumber_) + ": " + what};
    }
    // Without a fallback a missing key is an error. A key that is present must be valid even when
    // there is a fallback.
    int number(const Fields& f, const char* key, std::optional<int> fallback = std::nullopt) {
        auto found = f.find(key);
        if (found == f.end()) {
            if (fallback) return *fallback;
            fail(std::string("\"") + key + "\" is missing");
        }
        int v = 0;
        const std::string& s = found->second;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // The whole value has to be consumed: "12" passes, while "12px", an empty value and a
        // number too large for an int fail.
        if (ec != std::errc() || end != s.data() + s.size())
            fail(std::string("\"") + key + "\" is not a whole number");
        return v;
    }
    void common(const Fields& f);
    void page(const Fields& f);
    void glyph(const Fields& f);
    void kerning(const Fields& f);

    BitmapFontDescription font_;
    int pages_ = 0;
    int lineNumber_ = 0;
    bool haveCommon_ = false;
};

void Parser::common(const Fields& f) {
    font_.lineHeight = static_cast<float>(number(f, "lineHeight"));
    font_.base = static_cast<float>(number(f, "base", 0));
    pages_ = number(f, "pages", 1);
    if (font_.lineHeight <= 0) fail("\"lineHeight\" must be above 0");
    if (pages_ < 1 || pages_ > kMaxPages) fail("\"pages\" must be 1 to " + std::to_string(kMaxPages));
    // An empty name marks a page not yet described; parse() looks for those at the end.
    font_.pageFiles.assign(static_cast<std::size_t>(pages_), "");
    haveCommon_ = true;
}

void Parser::page(const Fields& f) {
    if (!haveCommon_) fail("a page comes before the \"common\" line");
    int id = number(f, "id");
    if (id < 0 || id >= pages_) fail("page id " + std::to_string(id) + " is not below \"pages\"");
    auto file = f.find("file");
    if (file == f.end() || file->second.empty()) fail("page " + std::to_string(id) + " names no file");
    font_.pageFiles[static_cast<std::size_t>(id)] = file->second;
}

// Place and size may not be negative, but the offsets may. A repeated id replaces the earlier
// glyph.
void Parser::glyph(const Fields& f) {
    if (!haveCommon_) fail("a char comes before the \"common\" line");
    int id = number(f, "id");
    if (id < 0 || static_cast<char32_t>(id) > kMaxCodePoint)
        fail("char id " + std::to_string(id) + " is not a character");
    BitmapGlyph g;
    int x = number(f, "x"), y = number(f, "y"), w = number(f, "width"), h = number(f, "height");
    if (x < 0 || y < 0 || w < 0 || h < 0)
        fail("char " + std::to_string(id) + " has a negative place or size");
    g.rect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
    g.xOffset = static_cast<float>(number(f, "xoffset", 0));
    g.yOffset = static_cast<float>(number(f, "yoffset", 0));
    g.xAdvance = static_cast<float>(number(f, "xadvance"));
    g.page = number(f, "page", 0);
    // BitmapFont indexes its pages with this number unchecked, so it must be valid here.
    if (g.page < 0 || g.page >= pages_)
        fail("char " + std::to_string(id) + " is on a page that does not exist");
    font_.glyphs[static_cast<char32_t>(id)] = g;
}

// The characters need not have glyphs in the font, and the line may come before "common".
void Parser::kerning(const Fields& f) {
    int first = number(f, "first"), second = number(f, "second");
    font_.kernings[{static_cast<char32_t>(first), static_cast<char32_t>(second)}] =
        static_cast<float>(number(f, "amount"));
}

BitmapFontDescription Parser::parse(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        ++lineNumber_;
        // Files with Windows line ends leave a '\r' that would otherwise stick to the last value.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string_view view(line);
        std::size_t space = view.find_first_of(" \t");
        std::string_view tag = view.substr(0, space);
        // A line of one word has no space, and substr() would throw if given npos.
        Fields f = fieldsOf(space == std::string_view::npos ? std::string_view() : view.substr(space));
        if (tag == "common")
            common(f);
        else if (tag == "page")
            page(f);
        else if (tag == "char")
            glyph(f);
        else if (tag == "kerning")
            kerning(f);
        // "info", "chars", "kernings" and blank lines carry nothing we need.
    }
    lineNumber_ = 0;
    // Errors from here on concern the whole file, so they bypass fail() and carry no line number.
    if (!haveCommon_) throw FontError{"no \"common\" line"};
    for (std::size_t i = 0; i < font_.pageFiles.size(); ++i) {
        if (font_.pageFiles[i].empty()) throw FontError{"page " + std::to_string(i) + " is not described"};
    }
    // The move empties the parser's own description, so a Parser serves for one text only.
    return std::move(font_);
}

}  // namespace

std::variant<BitmapFontDescription, std::string> parseBitmapFont(const std::string& text) {
    try {
        return Parser().parse(text);
    } catch (const FontError& error) {
        return error.what;
    }
}

}  // namespace qv
