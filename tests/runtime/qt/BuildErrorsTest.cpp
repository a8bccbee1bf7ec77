// A window that cannot be built fails its load with an error naming the
// window, the control and the cause, and leaves nothing loaded.
#include "TestWindows.h"

namespace lukora::test {
namespace {

using d::ClassCode;

// A BMP file the format accepts (its sizes are right) but that holds no
// image: the bitmap header is all zeros.
std::vector<uint8_t> UndecodableBmp() {
  // The 54 bytes hold the 14-byte file header and a 40-byte bitmap header. Byte 2 gives the file
  // size and byte 10 the offset of the pixel data, both 54, and every other byte stays zero.
  std::vector<uint8_t> bytes(54, 0);
  bytes[0] = 'B', bytes[1] = 'M', bytes[2] = 54, bytes[10] = 54;
  return bytes;
}

// One way to break a load. breakIt changes the stored description before it is registered, and
// bind adds handlers to the form before loading; either may be empty and is then skipped.
struct BrokenCase {
  const char* window;
  std::function<void(WindowSource&)> breakIt;
  std::function<void(TestForm&)> bind;
  std::vector<std::string> messageNames;  // each appears in the error
};

class BuildErrorsTest : public WindowTest {};

TEST_F(BuildErrorsTest, LoadFailsWithAClearErrorAndLeavesNothingBehind) {
  // Each case breaks one thing: an unknown external control, a picture, a handler for a missing
  // control or for an event that is not raised, a handler of the wrong shape, a property or a tab
  // page the tab control refuses, or a data block that is missing or too short. A handler bound
  // under the empty name belongs to the window and is reported as Form_Click.
  const BrokenCase cases[] = {
      {"tUnknownProgId",
       [](WindowSource& w) {
         w.Form().children.push_back(MakeExternal("ctlGrid", "MSFlexGridLib.MSFlexGrid", {{"Position", Place(0, 0, 900, 900)}, {"TabIndex", uint16_t{1}}}));
       },
       {}, {"ctlGrid", "MSFlexGridLib.MSFlexGrid"}},
      {"tBadPicture",
       [](WindowSource& w) {
         w.Form().children.push_back(MakeRecord(
             "imgBroken", ClassCode::Image, {{"Picture", w.Picture(UndecodableBmp())}, {"Position", Place(0, 0, 900, 900)}}));
       },
       {}, {"imgBroken", "does not decode"}},
      {"tMissingControl", {},
       [](TestForm& f) { f.Bind("cmdMissing", Event::Click, [] {}); },
       {"cmdMissing_Click", "no control cmdMissing"}},
      {"tWrongHandler", {},
       [](TestForm& f) { f.BindIndexed("cmdOK", Event::Click, [](Integer) {}); },
       {"cmdOK_Click", "a handler without arguments"}},
      {"tEventNotRaised",
       [](WindowSource& w) { w.Form().children.push_back(MakeRecord("lblNote", ClassCode::Label, {{"Position", Place(0, 0, 900, 375)}, {"TabIndex", uint16_t{1}}})); },
       [](TestForm& f) { f.Bind("lblNote", Event::Click, [] {}); },
       {"lblNote_Click", "lblNote raises no Click"}},
      {"tWindowEventNotRaised", {},
       [](TestForm& f) { f.Bind("", Event::Click, [] {}); },
       {"Form_Click", "the window raises no such event"}},
      {"tArrayMemberNotIndexed",
       [](WindowSource& w) {
         // Two members, indexes 0 and 1, 400 twips apart, make cmdRow a control array, whose Click
         // needs an indexed handler.
         for (uint16_t i = 0; i < 2; ++i)
           w.Form().children.push_back(MakeMember("cmdRow", i, ClassCode::CommandButton,
                                                  {{"Position", Place(0, 400 * i, 900, 375)}, {"TabIndex", uint16_t(1 + i)}}));
       },
       [](TestForm& f) { f.Bind("cmdRow", Event::Click, [] {}); },
       {"cmdRow_Click", "cmdRow needs an indexed handler"}},
      {"tTabClickWithoutArgument",
       [](WindowSource& w) {
         // The tab data names fraPage as the page of tab A, and fraPage is built as the tab
         // control's child.
         w.Form().children.push_back(MakeExternal(
             "sstTabs", "TabDlg.SSTab", {{"Position", Place(0, 0, 900, 900)}, {"TabIndex", uint16_t{1}}, {"Data", w.Data(TabData({{"A", "fraPage"}}))}},
             {MakeRecord("fraPage", ClassCode::Frame, {{"Position", Place(0, 360, 800, 500)}, {"TabIndex", uint16_t{2}}})}));
       },
       [](TestForm& f) { f.Bind("sstTabs", Event::Click, [] {}); },
       {"sstTabs_Click", "a handler that takes one argument"}},
      {"tPropertyNotTaken",
       [](WindowSource& w) {
         w.Form().children.push_back(MakeExternal(
             "sstTabs", "TabDlg.SSTab",
             {{"Position", Place(0, 0, 900, 900)}, {"TabIndex", uint16_t{1}}, {"Data", w.Data(TabData({{"A", "cmdOK"}}))}, {"Align", uint8_t{2}}}));
       },
       {}, {"sstTabs", "cannot take the property Align"}},
      {"tTabListsMissing",
       [](WindowSource& w) {
         // fraNope(3) names no control in the window.
         w.Form().children.push_back(MakeExternal(
             "sstTabs", "TabDlg.SSTab", {{"Position", Place(0, 0, 900, 900)}, {"TabIndex", uint16_t{1}}, {"Data", w.Data(TabData({{"A", "fraNope(3)"}}))}}));
       },
       {}, {"sstTabs", "fraNope(3)"}},
      {"tDataBlockMissing",
       [](WindowSource& w) {
         w.Form().children.push_back(
             MakeExternal("sbNoData", "MSComctlLib.StatusBar", {{"Position", Place(0, 1200, 3000, 270)}, {"TabIndex", uint16_t{1}}}));
       },
       {}, {"sbNoData", "the control stores no data block"}},
      {"tDataBlockUnreadable",
       [](WindowSource& w) {
         // Three bytes are too few for the block's first word.
         w.Form().children.push_back(MakeExternal(
             "lblTitle", "xLabelLib.xLabel",
             {{"Position", Place(0, 0, 900, 900)}, {"TabIndex", uint16_t{1}}, {"Data", w.Data({0x01, 0x02, 0x03})}}));
       },
       // 0xE2: where the block's first word stands in the description, not
       // its offset within the block.
       {}, {"lblTitle", "its data block does not read: at offset 0xE2: expected title label's first word"}},
  };
  for (const BrokenCase& c : cases) {
    WindowSource w(c.window, {{"ClientRect", d::ClientRect{0, 0, 3000, 1500}}});
    // Every case starts from the same window, with cmdOK at tab index 0, so the cases that bind
    // cmdOK or name it in tab data find it.
    w.Form().children.push_back(MakeRecord("cmdOK", ClassCode::CommandButton, {{"Position", Place(0, 1000, 900, 375)}, {"TabIndex", uint16_t{0}}}));
    if (c.breakIt) c.breakIt(w);
    // Registered only after breakIt, so the stored description holds the broken part.
    w.Register();
    auto form = std::make_shared<TestForm>(c.window);
    if (c.bind) c.bind(*form);
    ExpectLoadFails(*form, c.messageNames);
    // A failed load must leave no window in the global form list.
    EXPECT_EQ(Global::Forms().Count(), 0) << c.window;
  }
}

TEST_F(BuildErrorsTest, WindowWithoutStoredDescriptionFailsItsLoad) {
  // Nothing was registered under this name, so there is no description to build from.
  auto form = std::make_shared<TestForm>("tNeverRegistered");
  EXPECT_THROW(form->Show(), RuntimeError);
  // The failed Show leaves the form unloaded.
  EXPECT_FALSE(form->IsLoaded());
}

}  // namespace
}  // namespace lukora::test
