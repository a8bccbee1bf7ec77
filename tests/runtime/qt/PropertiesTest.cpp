// A stored value that a control cannot show fails the window's load with an
// error naming the window, the control, the property and the value, whichever
// class's setter meets it; several of these values would otherwise index a
// table of the setter's past its end.
#include "TestWindows.h"

namespace lukora::test {
namespace {

using d::ClassCode;

struct BadValueCase {
  const char* window;
  std::vector<Prop> formProps;  // after the client size
  std::vector<d::Record> controls;
  std::vector<std::string> messageParts;  // each appears in the error
};

class PropertiesTest : public WindowTest {};

TEST_F(PropertiesTest, AValueTheControlCannotShowFailsTheLoadNamingItsProperty) {
  const auto label = [](Prop bad) {
    return MakeRecord("lblBad", ClassCode::Label, {{"Position", Place(0, 0, 900, 240)}, {"TabIndex", uint16_t{1}}, bad});
  };
  const auto line = [](Prop bad) {
    return MakeRecord("linBad", ClassCode::Line,
                      {{"X1", int32_t{0}}, {"Y1", int32_t{0}}, {"X2", int32_t{900}}, {"Y2", int32_t{0}}, bad});
  };
  const BadValueCase cases[] = {
      {"tLabelBorder", {}, {label({"BorderStyle", uint8_t{3}})},
       {"lblBad", "property BorderStyle: border style 3 is not 0 or 1"}},
      {"tLabelAlignment", {}, {label({"Alignment", uint8_t{3}})},
       {"lblBad", "property Alignment: alignment 3 is not 0, 1 or 2"}},
      {"tLabelSystemColour", {}, {label({"BackColor", d::Colour{0x80000019}})},
       {"lblBad", "property BackColor: unknown system colour 0x80000019"}},
      {"tComboStyle", {},
       {MakeRecord("cobBad", ClassCode::ComboBox,
                   {{"Style", uint8_t{1}}, {"Position", Place(0, 0, 900, 300)}, {"TabIndex", uint16_t{1}}})},
       {"cobBad", "property Style: style 1 is not 0 or 2"}},
      {"tLineStyle", {}, {line({"BorderStyle", uint8_t{7}})},
       {"linBad", "property BorderStyle: line style 7 is not 0 to 6"}},
      {"tLineWidth", {}, {line({"BorderWidth", uint16_t{0}})},
       {"linBad", "property BorderWidth: line width 0 is not 1 to 8192"}},
      {"tStatusBarAlign", {},
       {MakeExternal("sbBad", "MSComctlLib.StatusBar",
                     {{"Position", Place(0, 1200, 3000, 270)}, {"TabIndex", uint16_t{1}}, {"Align", uint8_t{3}}})},
       {"sbBad", "property Align: docking 3 is not 0, 1 or 2"}},
      {"tFormBorder", {{"BorderStyle", uint8_t{6}}}, {}, {"property BorderStyle: border style 6 is not 0 to 5"}},
      {"tFormStartUp", {{"StartUpPosition", uint8_t{4}}}, {}, {"property StartUpPosition: start-up position 4 is not 0 to 3"}},
  };
  for (const BadValueCase& c : cases) {
    std::vector<Prop> formProps = {{"ClientRect", d::ClientRect{0, 0, 3000, 1500}}};
    formProps.insert(formProps.end(), c.formProps.begin(), c.formProps.end());
    WindowSource w(c.window, formProps);
    w.Form().children.push_back(MakeRecord("cmdOK", ClassCode::CommandButton, {{"Position", Place(0, 1000, 900, 375)}, {"TabIndex", uint16_t{0}}}));
    w.Form().children.insert(w.Form().children.end(), c.controls.begin(), c.controls.end());
    w.Register();
    auto form = std::make_shared<TestForm>(c.window);
    ExpectLoadFails(*form, c.messageParts);
  }
}

}  // namespace
}  // namespace lukora::test
