/*
 * Checks when reference-counted objects die: after a pool drain, after a failed init, when the
 * last RefPtr lets go, and when a whole node tree loses its owner. Probe counts its own
 * destructions through a caller's int; the node test compares Ref::liveCount() instead.
 */
#include <gtest/gtest.h>

#include "platform/base/ref.h"
#include "platform/scene/node.h"
#include "support/test_support.h"

namespace qv {
namespace {

class Probe : public Ref {
public:
    static Probe* create(bool ok, int* destroyed) { return createAutoreleased<Probe>(ok, destroyed); }
    bool init(bool ok, int* destroyed) {
        // Stored whatever ok says, so a probe whose init fails still reports its destruction.
        destroyed_ = destroyed;
        return ok;
    }
    ~Probe() override {
        if (destroyed_) ++*destroyed_;
    }

private:
    int* destroyed_ = nullptr;
};

using RefTest = test::EngineTest;

TEST_F(RefTest, PoolDrainReleasesWhatNobodyRetained) {
    int destroyed = 0;
    Probe* kept = Probe::create(true, &destroyed);
    Probe::create(true, &destroyed);
    // This reference outlives the drain; the other probe has only the pool's and dies there.
    kept->retain();
    AutoreleasePool::current().drain();
    EXPECT_EQ(destroyed, 1);
    kept->release();
    EXPECT_EQ(destroyed, 2);
}

TEST_F(RefTest, FailedInitHandsBackNullAndFreesTheObject) {
    int destroyed = 0;
    std::size_t before = Ref::liveCount();
    EXPECT_EQ(Probe::create(false, &destroyed), nullptr);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST_F(RefTest, RefPtrOwnsAcrossCopiesAndMoves) {
    int destroyed = 0;
    {
        RefPtr<Probe> a(Probe::create(true, &destroyed));
        // Leaves a as sole owner. Copying to b makes two; moving a to c adds none.
        AutoreleasePool::current().drain();
        RefPtr<Probe> b = a;
        RefPtr<Probe> c = std::move(a);
        EXPECT_FALSE(a);
        EXPECT_EQ(b->referenceCount(), 2);
        b.reset();
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST_F(RefTest, NodesOfADrainedTreeAreAllFreed) {
    std::size_t before = Ref::liveCount();
    {
        Node* root = Node::create();
        for (int i = 0; i < 10; ++i) {
            Node* child = Node::create();
            child->addChild(Node::create());
            root->addChild(child);
        }
    }
    // Frees 21 nodes: one root, ten children, ten grandchildren.
    AutoreleasePool::current().drain();
    EXPECT_EQ(Ref::liveCount(), before);
}

}  // namespace
}  // namespace qv
