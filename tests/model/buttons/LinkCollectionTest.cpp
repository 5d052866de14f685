// The links of an owner: the collection keeps order and the link objects
// themselves through every change, whether its links sit in place or in a
// block of their own, and lets go of each link it drops.
#include "model/classMxLink.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace model;

namespace {

using Link = std::shared_ptr<classMxLink>;
using Reference = std::vector<Link>;

// Ids run from 1, so the link at index i has Id i + 1; the step that removes Id 3 counts on this
// to hit pool[2].
std::vector<Link> MakeLinks(int count)
{
    std::vector<Link> links;
    for (int i = 0; i < count; ++i) {
        links.push_back(std::make_shared<classMxLink>());
        links.back()->setId(i + 1);
    }
    return links;
}

void ExpectSame(const MxLinkCollection& links, const Reference& expected)
{
    // This has to be an ASSERT: it leaves the function on a size mismatch, so the loop cannot
    // index past a shorter collection. The loop compares addresses, so an equal copy of a link
    // would fail.
    ASSERT_EQ(links.size(), expected.size());
    EXPECT_EQ(links.empty(), expected.empty());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(links[i].get(), expected[i].get()) << "at " << i;
}

struct Step
{
    const char* name;
    // The same change on the collection and on a plain vector.
    std::function<void(MxLinkCollection&, Reference&, const std::vector<Link>&)> run;
};

TEST(LinkCollection, EachChangeKeepsOrderAndObjectsAsAVectorDoes)
{
    const std::vector<Link> pool = MakeLinks(6);
    // The steps share one collection, so each starts from what the last one left and their order
    // matters. By Id the contents run: 1; none; 2; 3 2; 3 2 4 5 6; 3 1 2 2 4 5 6; the same with 3
    // added at the end; 3 4 5 6 3; 4 5 6; 4 5; none; 6.
    const std::vector<Step> steps = {
        {"first in place", [](auto& c, auto& r, auto& p) { c.push_back(p[0]); r.push_back(p[0]); }},
        {"erase the only one", [](auto& c, auto& r, auto&) { c.erase(c.begin()); r.erase(r.begin()); }},
        {"again one", [](auto& c, auto& r, auto& p) { c.push_back(p[1]); r.push_back(p[1]); }},
        {"insert before it, growing",
         [](auto& c, auto& r, auto& p) { c.insert(c.begin(), p[2]); r.insert(r.begin(), p[2]); }},
        {"append a range",
         [](auto& c, auto& r, auto& p) { c.insert(c.end(), p.begin() + 3, p.end()); r.insert(r.end(), p.begin() + 3, p.end()); }},
        {"insert a range in the middle",
         [](auto& c, auto& r, auto& p) { c.insert(c.begin() + 1, p.begin(), p.begin() + 2); r.insert(r.begin() + 1, p.begin(), p.begin() + 2); }},
        {"append one of its own links",
         [](auto& c, auto& r, auto&) { c.push_back(c.front()); r.push_back(r.front()); }},
        {"erase a run",
         [](auto& c, auto& r, auto&) { c.erase(c.begin() + 1, c.begin() + 4); r.erase(r.begin() + 1, r.begin() + 4); }},
        {"remove by id",
         [](auto& c, auto& r, auto&) {
             // Id 3 sits at both ends by now, so the removal must take out two entries that are
             // the same object.
             const auto id3 = [](const Link& l) { return l->Id() == 3; };
             c.erase(std::remove_if(c.begin(), c.end(), id3), c.end());
             r.erase(std::remove_if(r.begin(), r.end(), id3), r.end());
         }},
        {"pop the last", [](auto& c, auto& r, auto&) { c.pop_back(); r.pop_back(); }},
        {"clear", [](auto& c, auto& r, auto&) { c.clear(); r.clear(); }},
        {"one after clearing a block", [](auto& c, auto& r, auto& p) { c.push_back(p[5]); r.push_back(p[5]); }},
    };
    MxLinkCollection links;
    Reference expected;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.run(links, expected, pool);
        ExpectSame(links, expected);
        // Copies and moves carry the same links in the same order.
        const MxLinkCollection copy = links;
        ExpectSame(copy, expected);
        EXPECT_TRUE(copy == links);
        // Built from the const copy, so the move further down empties this object and not the
        // collection the next step goes on with.
        MxLinkCollection moved = MxLinkCollection(copy);
        ExpectSame(moved, expected);
        const std::vector<Link> others = MakeLinks(3);
        // Three other links fill the target first, so the move has to replace old contents, not
        // just fill an empty collection.
        MxLinkCollection assigned(others.begin(), others.end());
        assigned = std::move(moved);
        ExpectSame(assigned, expected);
        // The moved-from collection must be empty and still usable: the next line assigns to it
        // again.
        EXPECT_TRUE(moved.empty());
        moved = assigned;
        ExpectSame(moved, expected);
    }
}

TEST(LinkCollection, OneLinkTakesNoBlockAndEveryDroppedLinkIsLetGo)
{
    std::vector<std::weak_ptr<classMxLink>> watched;
    {
        MxLinkCollection links;
        auto made = MakeLinks(3);
        for (const Link& link : made)
            watched.push_back(link);
        // Moving the pointer out of made leaves the collection as the only owner, hence the use
        // count of 1 below.
        links.push_back(std::move(made[0]));
        EXPECT_EQ(links.capacity(), 1u);
        EXPECT_EQ(watched[0].use_count(), 1);

        links.push_back(std::move(made[1]));
        links.push_back(std::move(made[2]));
        EXPECT_GT(links.capacity(), 1u);
        links.erase(links.begin());
        EXPECT_TRUE(watched[0].expired());
        auto& self = links;
        // Self-assignment must neither drop nor double the two links left.
        links = self;
        // The locked pointers are temporaries that die with this statement, so they don't disturb
        // the expiry check at the end.
        ExpectSame(links, {watched[1].lock(), watched[2].lock()});
        EXPECT_THROW(links.at(2), std::out_of_range);
    }
    for (const auto& link : watched)
        EXPECT_TRUE(link.expired());
}

} // namespace
