// A window as the program reaches it, apart from any window system: its
// controls through the window built for it (here a stand-in), and the
// collection of loaded windows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "runtime/FormInternals.h"
#include "runtime/Forms.h"
#include "runtime/LoadedForms.h"

namespace lukora {
namespace {

using test::RaisedKind;

// A Label with fixed properties and setters that do nothing; only the index differs from one
// instance to another.
class StubControl : public Label {
public:
  explicit StubControl(int index) : index_(index) {}
  const std::string& Name() const override { return name_; }
  Integer Index() const override { return index_; }
  bool Enabled() const override { return true; }
  void SetEnabled(bool) override {}
  bool Visible() const override { return true; }
  void SetVisible(bool) override {}
  Long Left() const override { return 0; }
  Long Top() const override { return 0; }
  Long Width() const override { return 0; }
  Long Height() const override { return 0; }
  Text Caption() const override { return {}; }
  void SetCaption(const Text&) override {}

private:
  std::string name_ = "stub";
  int index_;
};

// A built window with the label lblOne and the array lblRow of members 0
// and 2 (1 is missing).
class StubWindow : public FormWindow {
public:
  // Only lblOne is found. A null pointer for any other name is what the form turns into
  // MemberCallFailed.
  lukora::Control* FindControl(std::string_view name) const override {
    return name == "lblOne" ? const_cast<StubControl*>(&one_) : nullptr;
  }
  // Slot 1 holds a null pointer, so Item(1) hits a gap, while 3 and -1 fall outside the three
  // slots; all three raise IndexOutOfBounds. const_cast is needed because these const overrides
  // hand out mutable pointers to members.
  std::vector<lukora::Control*> FindArray(std::string_view name) const override {
    if (name != "lblRow") return {};
    return {const_cast<StubControl*>(&first_), nullptr, const_cast<StubControl*>(&third_)};
  }

private:
  // The controls live inside the window, so the pointers handed out are valid only while the
  // window exists.
  StubControl one_{-1}, first_{0}, third_{2};
};

class StubForm : public Form {
public:
  // The name given here is what DescriptionName later reports, for example "frmA".
  explicit StubForm(std::string name = "frmStub") : Form(std::move(name)) {}
};

TEST(FormsTest, ControlsAreReachedThroughTheBuiltWindowAndEachFailureRaisesItsKind) {
  StubForm loaded;
  // Attaching a window is what makes a form loaded. unloaded gets none, so each of its lookups
  // raises MemberCallFailed.
  FormInternals::AttachWindow(loaded, std::make_unique<StubWindow>());
  StubForm unloaded;
  // An empty raised means the call must raise nothing. Asking for a ComboBox where a Label stands
  // fails with MemberCallFailed, both by name and as an array member.
  const struct {
    const char* what;
    std::function<void()> call;
    std::optional<ErrorKind> raised;
  } cases[] = {
      {"a control by name", [&] { loaded.Control<Label>("lblOne"); }, std::nullopt},
      {"an array member", [&] { loaded.Array<Label>("lblRow").Item(2); }, std::nullopt},
      {"an unknown name", [&] { loaded.Control("lblNone"); }, ErrorKind::MemberCallFailed},
      {"another class", [&] { loaded.Control<ComboBox>("lblOne"); }, ErrorKind::MemberCallFailed},
      {"an unknown array", [&] { loaded.Array("lblNone"); }, ErrorKind::MemberCallFailed},
      {"a gap in the array", [&] { loaded.Array("lblRow").Item(1); }, ErrorKind::IndexOutOfBounds},
      {"past the array", [&] { loaded.Array("lblRow").Item(3); }, ErrorKind::IndexOutOfBounds},
      {"before the array", [&] { loaded.Array("lblRow").Item(-1); }, ErrorKind::IndexOutOfBounds},
      {"a member of another class", [&] { loaded.Array<ComboBox>("lblRow").Item(0); }, ErrorKind::MemberCallFailed},
      {"a window not loaded", [&] { unloaded.Control("lblOne"); }, ErrorKind::MemberCallFailed},
      {"an array of a window not loaded", [&] { unloaded.Array("lblRow"); }, ErrorKind::MemberCallFailed},
  };
  for (const auto& c : cases) EXPECT_EQ(RaisedKind(c.call), c.raised) << c.what;
  EXPECT_TRUE(loaded.IsLoaded());
  EXPECT_FALSE(unloaded.IsLoaded());
  // Detaching returns the window and leaves the form unloaded again.
  EXPECT_NE(FormInternals::DetachWindow(loaded), nullptr);
  EXPECT_FALSE(loaded.IsLoaded());
}

TEST(FormsTest, TheLoadedWindowsKeepTheirOrderAndEachUnloadRemovesOnlyItsOwnEntry) {
  // One process-wide collection, which Global::Forms() lists. The test removes all it adds so that
  // later tests find it empty.
  LoadedForms& loaded = LoadedForms::Instance();
  const auto a = std::make_shared<StubForm>("frmA");
  const auto b = std::make_shared<StubForm>("frmB");
  const auto c = std::make_shared<StubForm>("frmC");
  // frmA is added twice; the second add neither duplicates it nor moves it to the end.
  for (const auto& form : {a, b, c, a}) loaded.Add(form);
  auto names = [] {
    std::vector<std::string> seen;
    // Item counts from 0, so valid positions run from 0 to Count() - 1.
    for (Integer i = 0; i < Global::Forms().Count(); ++i) seen.push_back(Global::Forms().Item(i).DescriptionName());
    return seen;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"frmA", "frmB", "frmC"})) << "a window is listed once";
  loaded.Remove(*b);
  EXPECT_EQ(names(), (std::vector<std::string>{"frmA", "frmC"}));
  // With two forms left, only 0 and 1 are valid.
  for (int position : {-1, 2, 3})
    EXPECT_EQ(RaisedKind([&] { Global::Forms().Item(position); }), ErrorKind::IndexOutOfBounds) << position;
  loaded.Remove(*a);
  loaded.Remove(*c);
  EXPECT_EQ(Global::Forms().Count(), 0);
}

}  // namespace
}  // namespace lukora
