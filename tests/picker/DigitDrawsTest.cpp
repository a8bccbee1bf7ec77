// The Numbers 3 and Numbers 4 draws: one generator value, its digits with
// leading zeros one per label.
#include <cmath>

#include "ProgramFixture.h"

namespace lukora {
namespace {

struct DigitGame {
  int tab;
  const char* button;
  const char* labels;
  int digits;
  int factor;
};
const DigitGame kNum3{3, "cmdChooseNum3", "lblNum3", 3, 1000};
const DigitGame kNum4{2, "cmdChooseNum4", "lblNum4", 4, 10000};

std::vector<QString> Digits(const char* digits) {
  std::vector<QString> texts;
  for (const char* d = digits; *d; ++d) texts.push_back(QString(QChar(*d)));
  return texts;
}

// The largest single-precision r whose exact product with factor lies below
// a whole number m while the product in single precision comes out as m.
float JustBelowAWholeNumber(int factor, int& m) {
  for (m = 1; m < factor; ++m) {
    const float r = std::nextafter(static_cast<float>(m) / static_cast<float>(factor), 0.0f);
    if (static_cast<double>(r) * factor < m && r * static_cast<float>(factor) == static_cast<float>(m)) return r;
  }
  return -1;
}

class DigitDrawsTest : public test::ProgramTest {
protected:
  void Draw(const DigitGame& game, float r) {
    SelectTab(game.tab);
    random_.values = {r};
    random_.taken = 0;
    random_.Install();
    test::Click(Button(game.button));
    EXPECT_EQ(random_.taken, 1);
  }
  test::ScriptedRandom random_;
};

TEST_F(DigitDrawsTest, ShowsTheDigitsOfTheWholePartOfRTimesTheFactor) {
  struct Case {
    const DigitGame& game;
    float r;
    const char* digits;
  };
  const float below1 = std::nextafter(1.0f, 0.0f);
  for (const Case& c : {Case{kNum3, 0.0f, "000"}, Case{kNum3, 0.0075f, "007"}, Case{kNum3, below1, "999"},
                        Case{kNum3, 0.5f, "500"}, Case{kNum4, 0.0f, "0000"}, Case{kNum4, 0.00075f, "0007"},
                        Case{kNum4, below1, "9999"}, Case{kNum4, 0.123456f, "1234"}}) {
    Draw(c.game, c.r);
    EXPECT_EQ(Row(c.game.labels, c.game.digits), Digits(c.digits)) << c.game.button << " r=" << c.r;
  }
}

TEST_F(DigitDrawsTest, AProductJustBelowAWholeNumberGivesTheNumberBelowIt) {
  for (const DigitGame& game : {kNum3, kNum4}) {
    int m = 0;
    const float r = JustBelowAWholeNumber(game.factor, m);
    ASSERT_GT(r, 0.0f) << game.button;
    Draw(game, r);
    const std::string expected = QString::number(m - 1).rightJustified(game.digits, QChar('0')).toStdString();
    EXPECT_EQ(Row(game.labels, game.digits), Digits(expected.c_str())) << game.button << " m=" << m;
  }
}

TEST_F(DigitDrawsTest, ADrawLeavesTheOtherGamesLabelsAlone) {
  Draw(kNum3, 0.25f);
  EXPECT_EQ(Row("lblNum3", 3), Digits("250"));
  EXPECT_EQ(Row("lblNum4", 4), std::vector<QString>(4));
  EXPECT_EQ(Row("lblNumLOTO6", 6), std::vector<QString>(6));
  EXPECT_EQ(Row("lblNumLOTO5", 5), std::vector<QString>(5));

  Draw(kNum4, 0.75f);
  EXPECT_EQ(Row("lblNum4", 4), Digits("7500"));
  EXPECT_EQ(Row("lblNum3", 3), Digits("250"));
}


// With the generator in a known state, a Numbers 3 click shows the whole
// part of r x 1000 for the next value r of the sequence, and a Numbers 4
// click after it that of r' x 10000 for the value after r.
TEST_F(DigitDrawsTest, TwoClicksShowTwoSuccessiveValuesOfOneSequence) {
  SeedRandom(777);
  const float r = NextRandom();
  const float rNext = NextRandom();
  SeedRandom(777);
  auto digits = [](float v, const DigitGame& game) {
    const int x = static_cast<int>(std::floor(static_cast<double>(v) * game.factor));
    return Digits(QString::number(x).rightJustified(game.digits, QChar('0')).toLatin1().constData());
  };
  SelectTab(kNum3.tab);
  test::Click(Button(kNum3.button));
  EXPECT_EQ(Row(kNum3.labels, 3), digits(r, kNum3));
  SelectTab(kNum4.tab);
  test::Click(Button(kNum4.button));
  EXPECT_EQ(Row(kNum4.labels, 4), digits(rNext, kNum4));
}

}  // namespace
}  // namespace lukora
