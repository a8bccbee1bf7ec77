// The game pages: which page stands in place, takes input and shows.
#include <algorithm>

#include "ProgramFixture.h"

namespace lukora {
namespace {

class RootTabsTest : public test::ProgramTest {
protected:
  // Page i: enabled, visible, and at its place (else 75000 twips left).
  struct PageState {
    bool enabled;
    bool visible;
    int32_t left;
    bool operator==(const PageState&) const = default;
  };
  static PageState Page(int i) {
    Frame& page = MainWindow().Array<Frame>("fraRootTab").Item(i);
    return {page.Enabled(), page.Visible(), page.Left().Value()};
  }
  // After a tab click: only the current page takes input, shows, and stands in place.
  static void ExpectOnly(int current) {
    for (int i = 0; i < 4; ++i) {
      const PageState expected = i == current ? PageState{true, true, 120} : PageState{false, false, -74880};
      EXPECT_EQ(Page(i), expected) << "page " << i << " with tab " << current;
    }
  }
};

TEST_F(RootTabsTest, BeforeAnyTabClickEveryPageIsEnabledAndVisibleAndOnlyPageZeroInPlace) {
  EXPECT_EQ(Page(0), (PageState{true, true, 120}));
  for (int i = 1; i < 4; ++i) EXPECT_EQ(Page(i), (PageState{true, true, -74880})) << "page " << i;
}

TEST_F(RootTabsTest, EachTabClickLeavesOnlyItsPageEnabledAndVisible) {
  for (int tab : {2, 0, 1, 3, 0}) {
    SelectTab(tab);
    ExpectOnly(tab);
  }
}

TEST_F(RootTabsTest, TheClickArgumentChangesNothing) {
  SelectTab(2);
  const auto& bindings = MainWindow().Bindings();
  const auto click = std::find_if(bindings.begin(), bindings.end(), [](const Form::Binding& b) {
    return b.control == "sstRoot" && b.event == Event::Click;
  });
  ASSERT_NE(click, bindings.end());
  for (const Variant& argument : {Variant(0.0), Variant(3.0), Variant(Text(u"1")), Variant()}) {
    click->withArgument(argument);
    ExpectOnly(2);
  }
}

}  // namespace
}  // namespace lukora
