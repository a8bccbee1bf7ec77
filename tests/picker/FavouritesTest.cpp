// The favourites boxes: a number chosen in one box leaves its siblings'
// lists once the focus leaves the box, and every box keeps its choice.
#include <algorithm>
#include <set>

#include <QWheelEvent>

#include "ProgramFixture.h"

namespace lukora {
namespace {

class FavouritesTest : public test::ProgramTest {
protected:
  // "無", then 1 to highest without the numbers left out.
  static std::vector<QString> List(int highest, std::initializer_list<int> without = {}) {
    std::vector<QString> list{QStringLiteral("無")};
    for (int j = 1; j <= highest; ++j)
      if (std::find(without.begin(), without.end(), j) == without.end()) list.push_back(QString::number(j));
    return list;
  }
  static void ExpectBox(QComboBox* box, const std::vector<QString>& list, const QString& shown) {
    EXPECT_EQ(test::Entries(box), list) << box->objectName().toStdString();
    EXPECT_EQ(box->currentText(), shown) << box->objectName().toStdString();
  }
  static void ExpectLoto6Untouched() {
    for (int i = 0; i < 5; ++i) ExpectBox(Box("cobLoto6Like", i), List(43), QStringLiteral("無"));
  }
  // Every box's entries and selection.
  static std::vector<std::pair<std::vector<QString>, int>> State(const char* array, int boxes) {
    std::vector<std::pair<std::vector<QString>, int>> state;
    for (int i = 0; i < boxes; ++i) state.emplace_back(test::Entries(Box(array, i)), Box(array, i)->currentIndex());
    return state;
  }
};

TEST_F(FavouritesTest, AfterLoadEveryBoxListsAllNumbersAndShowsNoFavourite) {
  ExpectLoto6Untouched();
  for (int i = 0; i < 4; ++i) ExpectBox(Box("cobLoto5Like", i), List(31), QStringLiteral("無"));
}

TEST_F(FavouritesTest, AChosenNumberLeavesTheSiblingListsWhenTheFocusMoves) {
  SelectTab(1);
  test::Choose(Box("cobLoto5Like", 0), QStringLiteral("7"));
  // Until the focus leaves the box, the siblings still offer 7.
  EXPECT_EQ(Box("cobLoto5Like", 1)->count(), 32);
  test::Focus(Box("cobLoto5Like", 1));
  ExpectBox(Box("cobLoto5Like", 0), List(31), QStringLiteral("7"));
  for (int i = 1; i < 4; ++i) ExpectBox(Box("cobLoto5Like", i), List(31, {7}), QStringLiteral("無"));

  test::Choose(Box("cobLoto5Like", 1), QStringLiteral("12"));
  test::Focus(Box("cobLoto5Like", 2));
  ExpectBox(Box("cobLoto5Like", 0), List(31, {12}), QStringLiteral("7"));
  ExpectBox(Box("cobLoto5Like", 1), List(31, {7}), QStringLiteral("12"));
  for (int i = 2; i < 4; ++i) ExpectBox(Box("cobLoto5Like", i), List(31, {7, 12}), QStringLiteral("無"));

  test::Choose(Box("cobLoto5Like", 0), QStringLiteral("無"));
  test::Focus(Box("cobLoto5Like", 3));
  ExpectBox(Box("cobLoto5Like", 0), List(31, {12}), QStringLiteral("無"));
  ExpectBox(Box("cobLoto5Like", 1), List(31), QStringLiteral("12"));
  for (int i = 2; i < 4; ++i) ExpectBox(Box("cobLoto5Like", i), List(31, {12}), QStringLiteral("無"));
  ExpectLoto6Untouched();
}

TEST_F(FavouritesTest, EveryBoxHoldingANumberListsItsOwnAndTheFreeOnes) {
  struct Game {
    int tab;
    const char* boxes;
    int count;
    int highest;
    int entries;
  };
  for (const Game& game : {Game{0, "cobLoto6Like", 5, 43, 40}, Game{1, "cobLoto5Like", 4, 31, 29}}) {
    SelectTab(game.tab);
    std::vector<int> chosen;
    for (int i = 0; i < game.count; ++i) {
      chosen.push_back(game.highest - 3 * i);  // 43, 40, ... or 31, 28, ...
      test::Choose(Box(game.boxes, i), QString::number(chosen.back()));
      test::Focus(Box(game.boxes, (i + 1) % game.count));
    }
    for (int i = 0; i < game.count; ++i) {
      QComboBox* box = Box(game.boxes, i);
      EXPECT_EQ(box->count(), game.entries) << game.boxes << i;
      EXPECT_EQ(box->currentText(), QString::number(chosen[static_cast<size_t>(i)]));
      for (int other : chosen)
        EXPECT_EQ(box->findText(QString::number(other)) >= 0, other == chosen[static_cast<size_t>(i)]);
    }
  }
}

TEST_F(FavouritesTest, TwoBoxesHoldingTheSameNumberEndWithNoSelectionThenNoFavourite) {
  SelectTab(1);
  // Both boxes on 7 when a rebuild begins (the program may select without events).
  auto boxes = MainWindow().Array<ComboBox>("cobLoto5Like");
  boxes.Item(0).SetListIndex(7);
  boxes.Item(1).SetListIndex(7);
  test::Focus(Box("cobLoto5Like", 0));
  test::Focus(Box("cobLoto5Like", 2));
  for (int i = 0; i < 2; ++i) {
    ExpectBox(Box("cobLoto5Like", i), List(31, {7}), QString());
    EXPECT_EQ(boxes.Item(i).Text(), u"");
  }
  for (int i = 2; i < 4; ++i) ExpectBox(Box("cobLoto5Like", i), List(31, {7}), QStringLiteral("無"));

  test::Focus(Box("cobLoto5Like", 3));
  for (int i = 0; i < 4; ++i) ExpectBox(Box("cobLoto5Like", i), List(31), QStringLiteral("無"));
}

TEST_F(FavouritesTest, FocusLeavingAnUnchangedBoxChangesNothing) {
  test::Choose(Box("cobLoto6Like", 3), QStringLiteral("43"));
  test::Focus(Box("cobLoto6Like", 0));
  test::Choose(Box("cobLoto6Like", 0), QStringLiteral("1"));
  test::Focus(Box("cobLoto6Like", 4));
  const auto before = State("cobLoto6Like", 5);
  for (int i : {2, 0, 4, 3, 1}) test::Focus(Box("cobLoto6Like", i));
  test::Focus(Button("cmdChooseLoto6"));
  EXPECT_EQ(State("cobLoto6Like", 5), before);
}

// Turning the mouse wheel over boxes that do not have the focus must not
// leave two boxes on one number: the draw would show that number twice.
// The wheel turns only the box that has the focus, so that every change
// goes through the box's LostFocus and the rebuild of its siblings.
TEST_F(FavouritesTest, TheWheelOverBoxesWithoutTheFocusLeavesNoNumberInTwoBoxes) {
  test::Click(Button("cmdChooseLoto6"));
  for (int i : {0, 1}) {
    QComboBox* box = Box("cobLoto6Like", i);
    const QPointF inside(5, 5);
    QWheelEvent wheel(inside, box->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &wheel);
    QApplication::processEvents();
  }
  test::Click(Button("cmdChooseLoto6"));
  std::set<QString> shown;
  for (const QString& text : Row("lblNumLOTO6", 6)) shown.insert(text);
  EXPECT_EQ(shown.size(), 6u) << "boxes on " << Box("cobLoto6Like", 0)->currentText().toStdString() << " and "
                              << Box("cobLoto6Like", 1)->currentText().toStdString();
}

}  // namespace
}  // namespace lukora
