// The window's own menu: each offer as it stands, added or taken back when
// chosen, and a refusal of the system said.

#include "runtime/core/window_menu.h"

#include <gtest/gtest.h>

#include "tests/unit/core_parts.h"

namespace corvane::testing {
namespace {

constexpr std::uint32_t kWindow = kTestForm.window_id;

// Two scripted offers with fixed kinds and access keys; their states can be read and changed by
// the test, and `refuse` makes every change fail.
class ScriptedOffers final : public Integrations {
 public:
  std::size_t count() const override { return 2; }
  Offer What(std::size_t offer) const override { return offer == 0 ? Offer::ExplorerMenu : Offer::SendTo; }
  char AccessKey(std::size_t offer) const override { return offer == 0 ? 'E' : 'T'; }
  Presence State(std::size_t offer) const override { return states[offer]; }
  bool Add(std::size_t offer) override { return Set(offer, Presence::Here); }
  bool Remove(std::size_t offer) override { return Set(offer, Presence::Absent); }

  // One offer starts absent and one elsewhere, so the first menu shows two different label forms.
  Presence states[2] = {Presence::Absent, Presence::Elsewhere};
  bool refuse = false;

 private:
  // When refused it returns false and leaves the state as it was, which is what makes the menu
  // report a failure.
  bool Set(std::size_t offer, Presence presence) {
    if (refuse) return false;
    states[offer] = presence;
    return true;
  }
};

TEST(WindowMenu, OffersEachAsItStandsAndTogglesItWhenChosen) {
  CoreParts core;
  auto owned = std::make_unique<ScriptedOffers>();
  // The reference is taken before ownership moves into the menu, so the test can still read the
  // states and set `refuse`.
  ScriptedOffers& offers = *owned;
  core.menu.SetIntegrations(std::move(owned));
  core.menu.Offer(kWindow);
  ASSERT_EQ(core.adapter.menu.size(), 2u);
  EXPECT_EQ(core.adapter.menu[0].label, u"加入资源管理器右键菜单");
  EXPECT_FALSE(core.adapter.menu[0].checked);
  EXPECT_EQ(core.adapter.menu[0].access_key, u'E');
  EXPECT_EQ(core.adapter.menu[1].label, u"加入“发送到”菜单（现有的指向别处的程序，点击改为本程序）");
  // Choosing an absent offer adds it, and the item is relabelled and checked; choosing it again
  // removes it.
  core.menu.Chosen(kWindow, 0);
  EXPECT_EQ(offers.states[0], Presence::Here);
  EXPECT_EQ(core.adapter.menu[0].label, u"已加入资源管理器右键菜单（点击删除）");
  EXPECT_TRUE(core.adapter.menu[0].checked);
  core.menu.Chosen(kWindow, 0);
  EXPECT_EQ(offers.states[0], Presence::Absent);
  core.menu.Chosen(kWindow, 7);  // no such item
  offers.refuse = true;
  // A refused change keeps the offer elsewhere and writes the OfferFailed sentence to the result
  // box.
  core.menu.Chosen(kWindow, 1);
  EXPECT_EQ(core.adapter.At(kResult).text, u"无法更改“发送到”菜单");
  EXPECT_EQ(offers.states[1], Presence::Elsewhere);
}

// With no integrations set, Offer builds no items and Chosen does nothing.
TEST(WindowMenu, NoOffersNoMenu) {
  CoreParts core;
  core.menu.Offer(kWindow);
  core.menu.Chosen(kWindow, 0);
  EXPECT_TRUE(core.adapter.menu.empty());
}

}  // namespace
}  // namespace corvane::testing
