// The game pages: which page stands in place, takes input and shows.
#include <string>
#include <vector>

#include "ProgramFixture.h"
#include "picker/frmMain.h"
#include "runtime/FormInternals.h"

namespace lukora {
namespace {

// The main window's handler of the tab control's Click, as it bound it.
const ArgumentHandler* TabClick(const frmMain& window) {
  return test::BoundHandler<ArgumentHandler>(window, "sstRoot", Event::Click);
}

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
  // A tab clicked twice in a row changes nothing the second time.
  for (int tab : {2, 0, 0, 1, 3, 3, 0}) {
    SelectTab(tab);
    ExpectOnly(tab);
  }
}

// The Tab key runs through the Loto 6 boxes from right to left and through
// the Mini Loto boxes from left to right, each time on to the page's draw
// button.
TEST_F(RootTabsTest, TheTabKeyFollowsEachPagesOrder) {
  const struct {
    int tab;
    std::vector<QString> order;
  } cases[] = {
      {0, {"cobLoto6Like(4)", "cobLoto6Like(3)", "cobLoto6Like(2)", "cobLoto6Like(1)", "cobLoto6Like(0)",
           "cmdChooseLoto6"}},
      {1, {"cobLoto5Like(0)", "cobLoto5Like(1)", "cobLoto5Like(2)", "cobLoto5Like(3)", "cmdChooseLoto5"}},
  };
  for (const auto& c : cases) {
    SelectTab(c.tab);
    test::Focus(test::Find<QWidget>("frmMain", c.order.front()));
    std::vector<QString> seen{QApplication::focusWidget()->objectName()};
    while (seen.size() < c.order.size()) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      seen.push_back(QApplication::focusWidget()->objectName());
    }
    EXPECT_EQ(seen, c.order) << "tab " << c.tab;
  }
}

TEST_F(RootTabsTest, TheClickArgumentChangesNothing) {
  SelectTab(2);
  const ArgumentHandler* click = TabClick(MainWindow());
  ASSERT_NE(click, nullptr);
  for (const Variant& argument : {Variant(0.0), Variant(3.0), Variant(Text(u"1")), Variant()}) {
    (*click)(argument);
    ExpectOnly(2);
  }
}


// A stand-in for the built main window that notes every read of the tab
// control, every taking of the page array and every change of a page.
class NotingTabsWindow : public FormWindow {
public:
  NotingTabsWindow(double tabCount, std::vector<double> tabReads) : tabs_(*this, tabCount, std::move(tabReads)) {
    for (int i = 0; i < 4; ++i) pages_.push_back(std::make_unique<Page>(*this, "fraRootTab", i));
  }

  lukora::Control* FindControl(std::string_view name) const override {
    return name == "sstRoot" ? const_cast<Tabs*>(&tabs_) : nullptr;
  }
  std::vector<lukora::Control*> FindArray(std::string_view name) const override {
    if (name != "fraRootTab") return {};
    log.push_back("fraRootTab");
    std::vector<lukora::Control*> members;
    for (const auto& page : pages_) members.push_back(page.get());
    return members;
  }

  mutable std::vector<std::string> log;

private:
  template <typename Base>
  class Noted : public Base {
  public:
    Noted(const NotingTabsWindow& window, std::string name, int index)
        : window_(window), name_(std::move(name)), index_(index) {}
    const std::string& Name() const override { return name_; }
    Integer Index() const override { return index_; }
    bool Enabled() const override { return true; }
    void SetEnabled(bool on) override { Note(".Enabled=", on); }
    bool Visible() const override { return true; }
    void SetVisible(bool on) override { Note(".Visible=", on); }
    Long Left() const override { return 0; }
    Long Top() const override { return 0; }
    Long Width() const override { return 0; }
    Long Height() const override { return 0; }

  protected:
    void Note(const char* what, bool on) const {
      window_.log.push_back(name_ + "(" + std::to_string(index_) + ")" + what + (on ? "1" : "0"));
    }
    const NotingTabsWindow& window_;

  private:
    std::string name_;
    int index_;
  };
  using Page = Noted<Frame>;
  class Tabs : public Noted<ExternalControl> {
  public:
    Tabs(const NotingTabsWindow& window, double count, std::vector<double> reads)
        : Noted(window, "sstRoot", -1), count_(count), reads_(std::move(reads)) {}
    const std::string& ProgId() const override {
      static const std::string id = "TabDlg.SSTab";
      return id;
    }
    Variant Get(std::string_view property) const override {
      window_.log.emplace_back(property);
      if (property == "TabCount") return count_;
      if (next_ >= reads_.size()) throw RuntimeError(ErrorKind::MemberCallFailed, "no more Tab reads scripted");
      return reads_[next_++];
    }

  private:
    double count_;
    std::vector<double> reads_;
    mutable size_t next_ = 0;
  };

  Tabs tabs_;
  std::vector<std::unique_ptr<Page>> pages_;
};

// The tab count is read once; for each page in turn the page array is taken,
// Tab read and the page enabled or disabled, then the array taken and Tab
// read once more and the page shown or hidden by that second reading.
TEST(SyncRootTabs, ReadsTheCountOnceAndTheCurrentTabTwicePerPage) {
  struct Case {
    const char* what;
    double tabCount;
    std::vector<double> tabReads;
    std::vector<std::string> log;
  };
  auto page = [](int i, double enabledRead, double visibleRead) {
    const std::string name = "fraRootTab(" + std::to_string(i) + ")";
    return std::vector<std::string>{"fraRootTab", "Tab", name + ".Enabled=" + (enabledRead == i ? "1" : "0"),
                                    "fraRootTab", "Tab", name + ".Visible=" + (visibleRead == i ? "1" : "0")};
  };
  auto join = [](std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all{"TabCount"};
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  const Case cases[] = {
      {"tab 2 current", 4, {2, 2, 2, 2, 2, 2, 2, 2},
       join({page(0, 2, 2), page(1, 2, 2), page(2, 2, 2), page(3, 2, 2)})},
      {"each setting follows its own reading", 4, {0, 1, 1, 1, 2, 3, 3, 3},
       join({page(0, 0, 1), page(1, 1, 1), page(2, 2, 3), page(3, 3, 3)})},
      {"two tabs: the pages beyond the count are left alone", 2, {1, 1, 1, 1},
       join({page(0, 1, 1), page(1, 1, 1)})},
      {"no tabs", 0, {}, {"TabCount"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frmMain window;
    auto noting = std::make_unique<NotingTabsWindow>(c.tabCount, c.tabReads);
    NotingTabsWindow* seen = noting.get();
    FormInternals::AttachWindow(window, std::move(noting));
    const ArgumentHandler* click = TabClick(window);
    ASSERT_NE(click, nullptr);
    (*click)(Variant(0.0));
    EXPECT_EQ(seen->log, c.log);
  }
}

}  // namespace
}  // namespace lukora
