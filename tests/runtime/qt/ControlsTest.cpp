// Each standard control as the runtime builds it from a stored record.
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "TestWindows.h"

namespace lukora::test {
namespace {

using d::ClassCode;
using d::Colour;

// Too long for one line of lblWrap's 100-pixel width.
constexpr const char* kLongText = "宝くじ当選番号抽選プログラム。当たるも八卦、当たらぬも八卦！";

// Ink: a pixel clearly darker than the label's light background.
bool IsInk(QRgb pixel) { return qGray(pixel) < 128; }

// The window description is registered once for the whole suite; each test then gets a fresh form
// with its own click counters.
class ControlsTest : public WindowTest {
protected:
  static void SetUpTestSuite() {
    // 6000 by 4500 twips come out as 400 by 300 pixels, 15 twips to the pixel, the scale that
    // every size check below follows.
    WindowSource w("tControls", {{"Caption", T("テスト")},
                                 {"BorderStyle", uint8_t{3}},
                                 {"ClientRect", d::ClientRect{0, 0, 6000, 4500}},
                                 {"Font", MakeFont("ＭＳ Ｐゴシック", 9)},
                                 {"StartUpPosition", uint8_t{2}}});
    auto& controls = w.Form().children;
    // 795 twips square gives a 53-pixel label; the 36-point bold font comes out 48 pixels high,
    // 4/3 pixel per point.
    controls.push_back(MakeRecord("lblResult", ClassCode::Label,
                                  {{"BackColor", Colour{0x80000005}},
                                   {"Position", Place(120, 120, 795, 795)},
                                   {"TabIndex", uint16_t{0}},
                                   {"BorderStyle", uint8_t{1}},
                                   {"Alignment", uint8_t{1}},
                                   {"Font", MakeFont("ＭＳ Ｐゴシック", 36, 700)}}));
    controls.push_back(MakeRecord("lblAuto", ClassCode::Label,
                                  {{"Caption", T("ﾊﾞｰｼﾞｮﾝ")},
                                   {"Position", Place(1200, 120, 300, 240)},
                                   {"TabIndex", uint16_t{1}},
                                   {"AutoSize", true},
                                   {"Font", MakeFont("ＭＳ Ｐゴシック", 12, 700)}}));
    // Right-aligned and auto-sized, to check which edge stays in place when its width changes.
    controls.push_back(MakeRecord("lblRight", ClassCode::Label,
                                  {{"Caption", T("ﾊﾞｰｼﾞｮﾝ")},
                                   {"Position", Place(4500, 1200, 900, 240)},
                                   {"TabIndex", uint16_t{6}},
                                   {"Alignment", uint8_t{1}},
                                   {"AutoSize", true}}));
    // 1500 by 735 twips, 100 by 49 pixels, too narrow for kLongText on one line.
    controls.push_back(MakeRecord("lblWrap", ClassCode::Label,
                                  {{"Caption", T(kLongText)},
                                   {"ForeColor", Colour{0}},
                                   {"Position", Place(1200, 600, 1500, 735)},
                                   {"TabIndex", uint16_t{2}}}));
    controls.push_back(MakeRecord(
        "fraBox", ClassCode::Frame, {{"Position", Place(120, 1200, 4000, 1500)}, {"TabIndex", uint16_t{3}}},
        {MakeRecord("cobPick", ClassCode::ComboBox,
                    {{"Style", uint8_t{2}},
                     {"Position", Place(120, 240, 615, 300)},
                     {"Flag0C", d::NoValue{}},
                     {"TabIndex", uint16_t{4}},
                     {"List", d::List{T("無"), T("1"), T("2"), T("3")}},
                     {"ItemData", d::List{T("0"), T("0"), T("0"), T("0")}}}),
         MakeRecord("cmdGo", ClassCode::CommandButton,
                    {{"Caption", T("抽選(&G)")},
                     {"Position", Place(1000, 240, 1815, 795)},
                     {"TabIndex", uint16_t{5}},
                     {"Font", MakeFont("ＭＳ 明朝", 26.25, 700)}})}));
    // A 24-pixel red bitmap stretched over 900 twips, which is 60 pixels.
    controls.push_back(MakeRecord("imgChest", ClassCode::Image,
                                  {{"Picture", w.Picture(BmpBytes(24, 24, Qt::red))},
                                   {"Position", Place(4500, 120, 900, 900)},
                                   {"Stretch", true}}));
    // Added as index 1 and then 0; Item looks members up by their index, not by the order they
    // were added.
    controls.push_back(MakeMember("Line1", 1, ClassCode::Line,
                                  {{"BorderColor", Colour{0x808080}}, {"X1", int32_t{165}}, {"Y1", int32_t{3000}},
                                   {"X2", int32_t{4920}}, {"Y2", int32_t{3000}}, {"BorderStyle", uint8_t{6}}}));
    // Y 3000 twips is pixel row 200 for the grey line; this member at 3015 starts one row lower,
    // and its width of 2 covers rows 201 and 202.
    controls.push_back(MakeMember("Line1", 0, ClassCode::Line,
                                  {{"BorderColor", Colour{0xFFFFFF}}, {"X1", int32_t{180}}, {"Y1", int32_t{3015}},
                                   {"X2", int32_t{4920}}, {"Y2", int32_t{3015}}, {"BorderWidth", uint16_t{2}}}));
    w.Register();
  }

  void SetUp() override {
    form_ = std::make_shared<TestForm>("tControls");
    // Handlers are bound before Load, which checks them against the controls it builds.
    form_->Bind("cmdGo", Event::Click, [this] { ++goClicks_; });
    form_->Bind("cobPick", Event::Click, [this] { ++pickClicks_; });
    Global::Load(*form_);
  }

  std::shared_ptr<TestForm> form_;
  int goClicks_ = 0;
  int pickClicks_ = 0;
};

TEST_F(ControlsTest, WindowIsAFixedDialogWithTheStoredCaptionAndClientSize) {
  QWidget& window = ShowActive(*form_);
  SaveScreen(window, "controls");
  EXPECT_EQ(window.windowTitle(), QStringLiteral("テスト"));
  // 400 by 300 from the stored client rectangle; equal minimum and maximum sizes keep it from
  // being resized.
  EXPECT_EQ(window.size(), QSize(400, 300));
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  const Qt::WindowFlags flags = window.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
}

TEST_F(ControlsTest, ResultLabelShowsTwoDigitsWholeAndOneDigitAgainstItsRightEdge) {
  auto& label = form_->Control<Label>("lblResult");
  auto* widget = Find<QLabel>(*form_, "lblResult");
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->size(), QSize(53, 53));
  EXPECT_EQ(widget->font().pixelSize(), 48);
  EXPECT_EQ(widget->font().weight(), QFont::Bold);

  label.SetCaption(u"43");
  SaveScreen(*widget, "result-43");
  // The caption must fit the inner width, or it would be cut.
  EXPECT_LE(widget->fontMetrics().horizontalAdvance(QStringLiteral("43")), widget->contentsRect().width());
  const QImage two = widget->grab().toImage();
  const int frame = widget->frameWidth();
  // Any ink in the first inner column would mean the left of the 4 was clipped.
  for (int y = frame; y < two.height() - frame; ++y)  // no ink cut at the inner left edge
    EXPECT_FALSE(IsInk(two.pixel(frame, y))) << "row " << y;

  label.SetCaption(u"7");
  SaveScreen(*widget, "result-7");
  const QImage one = widget->grab().toImage();
  int rightmostInk = -1, leftmostInk = one.width();
  for (int y = frame; y < one.height() - frame; ++y)
    for (int x = frame; x < one.width() - frame; ++x)
      if (IsInk(one.pixel(x, y))) rightmostInk = std::max(rightmostInk, x), leftmostInk = std::min(leftmostInk, x);
  // For 7, ink starting more than 12 pixels in and ending within 6 of the inner right edge shows
  // the text sits against the right.
  EXPECT_GT(leftmostInk, frame + 12) << "a left-aligned 7 would start at the left edge";
  EXPECT_GE(rightmostInk, one.width() - frame - 6);
  // The stored system colour: the window background of the palette.
  EXPECT_EQ(one.pixelColor(frame + 2, frame + 2), widget->palette().color(QPalette::Base));
}

TEST_F(ControlsTest, AutoSizeLabelTakesItsTextsSizeAndKeepsTopAndTheEdgeItIsAlignedTo) {
  auto& label = form_->Control<Label>("lblAuto");
  auto* widget = Find<QLabel>(*form_, "lblAuto");
  const auto widthFor = [&](const char* text) {
    return widget->fontMetrics().size(0, QString::fromUtf8(text)).width();
  };
  EXPECT_EQ(widget->width(), widthFor("ﾊﾞｰｼﾞｮﾝ"));
  label.SetCaption(FromUtf8("ﾊﾞｰｼﾞｮﾝ 1.0.2"));
  EXPECT_EQ(widget->width(), widthFor("ﾊﾞｰｼﾞｮﾝ 1.0.2"));
  // Width reads in twips: the pixel width times 15.
  EXPECT_EQ(label.Width(), widget->width() * 15);
  EXPECT_EQ(label.Left(), 1200);
  EXPECT_EQ(label.Top(), 120);

  auto& right = form_->Control<Label>("lblRight");
  // Taken after load, since AutoSize may already have changed the stored 900.
  const Long rightEdge = right.Left() + right.Width();
  right.SetCaption(u"Version 1.0.2");
  EXPECT_GT(right.Width(), 900);
  EXPECT_EQ(right.Left() + right.Width(), rightEdge) << "a right-aligned label grows to the left";
  EXPECT_EQ(right.Top(), 1200);
}

TEST_F(ControlsTest, FixedLabelWrapsItsTextWithinItsRectangle) {
  auto* widget = Find<QLabel>(*form_, "lblWrap");
  EXPECT_EQ(widget->size(), QSize(100, 49));
  const QImage image = widget->grab().toImage();
  const int line = widget->fontMetrics().lineSpacing();
  bool secondLineInked = false;
  // Ink between one and two line spacings down means part of the text went onto a second line.
  for (int y = line; y < 2 * line && y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) secondLineInked |= IsInk(image.pixel(x, y));
  EXPECT_TRUE(secondLineInked);
}

TEST_F(ControlsTest, FrameDisabledOrHiddenTakesEveryControlInsideWithIt) {
  ShowActive(*form_);
  auto& frame = form_->Control<Frame>("fraBox");
  auto* button = Find<QPushButton>(*form_, "cmdGo");
  auto* box = Find<QComboBox>(*form_, "cobPick");

  // Disabling the frame disables the widgets inside it, while their own Enabled values stay as
  // set.
  frame.SetEnabled(false);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(goClicks_, 0) << "a button inside a disabled frame takes no input";
  EXPECT_FALSE(box->isEnabled());
  EXPECT_FALSE(frame.Enabled());
  EXPECT_TRUE(form_->Control<CommandButton>("cmdGo").Enabled()) << "the button's own setting stays";

  frame.SetVisible(false);
  EXPECT_FALSE(button->isVisible());
  EXPECT_FALSE(box->isVisible());
  EXPECT_FALSE(frame.Visible());

  // Restoring both lets the same click through, so goClicks_ reaches 1.
  frame.SetVisible(true);
  frame.SetEnabled(true);
  EXPECT_TRUE(button->isVisible());
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(goClicks_, 1);
}

TEST_F(ControlsTest, ComboBoxIsAListInInsertionOrderThatTakesNoTyping) {
  auto& box = form_->Control<ComboBox>("cobPick");
  auto* widget = Find<QComboBox>(*form_, "cobPick");
  EXPECT_FALSE(widget->isEditable());
  EXPECT_EQ(box.ListCount(), 4);
  EXPECT_EQ(box.List(0), u"無");
  // -1 means no item is chosen, and the text is then empty.
  EXPECT_EQ(box.ListIndex(), -1);
  EXPECT_EQ(box.Text(), u"");

  box.AddItem(u"10");
  box.AddItem(u"4");
  // AddItem appends without sorting: 10 lands before 4.
  EXPECT_EQ(box.List(4), u"10");
  EXPECT_EQ(box.List(5), u"4");
  box.SetListIndex(2);
  EXPECT_EQ(box.Text(), u"2");
  box.SetListIndex(-1);
  EXPECT_EQ(box.Text(), u"");
  // Index 6 is one past the last item, 5.
  EXPECT_THROW(box.List(6), RuntimeError);
  EXPECT_THROW(box.SetListIndex(6), RuntimeError);
  box.Clear();
  EXPECT_EQ(box.ListCount(), 0);
  EXPECT_EQ(pickClicks_, 0) << "the program's own changes raise no Click";
}

TEST_F(ControlsTest, ButtonShowsItsCaptionAndItsAccessKeyPressesIt) {
  QWidget& window = ShowActive(*form_);
  EXPECT_EQ(form_->Control<CommandButton>("cmdGo").Caption(), u"抽選(&G)");
  // The & before G in the caption makes Alt+G the access key.
  QTest::keyClick(&window, Qt::Key_G, Qt::AltModifier);
  QTest::qWait(300);  // the access key presses the button with a short animation
  EXPECT_EQ(goClicks_, 1);
}

TEST_F(ControlsTest, ImageStretchesItsPictureToTheControl) {
  auto* widget = Find<QLabel>(*form_, "imgChest");
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->size(), QSize(60, 60));
  const QImage image = widget->grab().toImage();
  // Both near corners are red, so the 24-pixel picture covers the whole 60 pixels.
  EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(55, 55), QColor(Qt::red));
}

TEST_F(ControlsTest, LinesDrawAGreyLineWithATwoPixelWhiteLineBelowIt) {
  QWidget& window = WidgetOf(*form_);
  window.show();
  const QImage client = window.grab().toImage();
  const QColor face = window.palette().color(QPalette::Window);
  // Rows 199 and 203 show the face colour on either side of the grey row 200 and the two white
  // rows from the two Line1 members.
  EXPECT_EQ(client.pixelColor(100, 199), face);
  EXPECT_EQ(client.pixelColor(100, 200), QColor(128, 128, 128));
  EXPECT_EQ(client.pixelColor(100, 201), QColor(Qt::white));
  EXPECT_EQ(client.pixelColor(100, 202), QColor(Qt::white));
  EXPECT_EQ(client.pixelColor(100, 203), face);
  // Array members are named with their index in parentheses.
  EXPECT_FALSE(Find<QWidget>(*form_, "Line1(0)")->accessibleName().isEmpty());
}

TEST_F(ControlsTest, ControlsAreFoundByNameAndArrayIndexAndRefuseCallsOnceUnloaded) {
  EXPECT_EQ(form_->Array<Line>("Line1").Item(1).Index(), 1);
  // The array holds only indexes 0 and 1.
  EXPECT_THROW(form_->Array<Line>("Line1").Item(2), RuntimeError);
  EXPECT_THROW(form_->Control("cmdNone"), RuntimeError);
  // Asking for a control under a type it does not have also raises.
  EXPECT_THROW(form_->Control<Label>("cmdGo"), RuntimeError);

  auto& label = form_->Control<Label>("lblAuto");
  // The reference taken before Unload is still held, but any call through it now raises
  // MemberCallFailed.
  Global::Unload(*form_);
  try {
    label.SetCaption(u"x");
    FAIL() << "a call on an unloaded window's control succeeded";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::MemberCallFailed);
  }
  // Once the form is unloaded, the name no longer finds the control.
  EXPECT_THROW(form_->Control("lblAuto"), RuntimeError);
}

}  // namespace
}  // namespace lukora::test
