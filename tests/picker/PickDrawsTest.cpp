// The Loto 6 and Mini Loto draws: favourites kept, repeats drawn again, the
// set sorted into the result labels.
#include <algorithm>
#include <cmath>
#include <deque>
#include <map>

#include "ProgramFixture.h"

namespace lukora {
namespace {

// A generator value that gives the candidate r with highest number m.
float For(int r, int m) { return static_cast<float>((r - 0.5) / m); }
const float kLargestBelowOne = std::nextafter(1.0f, 0.0f);

std::vector<QString> Texts(const std::vector<int>& numbers) {
  std::vector<QString> texts;
  for (int n : numbers) texts.push_back(QString::number(n));
  return texts;
}

class PickDrawsTest : public test::ProgramTest {
protected:
  test::ScriptedRandom random_;
};

TEST_F(PickDrawsTest, WithoutFavouritesAllNumbersAreDrawnAndRepeatsDrawnAgain) {
  // 40, 2, 43, 1, then 2 again (dropped), 17, 30.
  random_.values = {For(40, 43), For(2, 43), kLargestBelowOne, 0.0f, For(2, 43), For(17, 43), For(30, 43)};
  random_.Install();
  test::Click(Button("cmdChooseLoto6"));
  EXPECT_EQ(Row("lblNumLOTO6", 6), Texts({1, 2, 17, 30, 40, 43}));
  EXPECT_EQ(random_.taken, 7);  // one value per candidate, the dropped one included
}

TEST_F(PickDrawsTest, FavouritesAreKeptAndSortedIntoPlace) {
  test::Choose(Box("cobLoto6Like", 0), QStringLiteral("40"));
  test::Choose(Box("cobLoto6Like", 1), QStringLiteral("2"));
  // Candidates equal to a favourite are dropped.
  random_.values = {For(40, 43), For(2, 43), For(5, 43), For(41, 43), For(5, 43), 0.0f, kLargestBelowOne};
  random_.Install();
  test::Click(Button("cmdChooseLoto6"));
  EXPECT_EQ(Row("lblNumLOTO6", 6), Texts({1, 2, 5, 40, 41, 43}));
  EXPECT_EQ(random_.taken, 7);

  // Again without changing the boxes: the favourites stay, the rest is new.
  random_.values = {For(3, 43), For(4, 43), For(6, 43), For(7, 43)};
  test::Click(Button("cmdChooseLoto6"));
  EXPECT_EQ(Row("lblNumLOTO6", 6), Texts({2, 3, 4, 6, 7, 40}));
}

TEST_F(PickDrawsTest, WithEveryBoxHoldingAFavouriteOneNumberIsDrawn) {
  SelectTab(1);
  const int favourites[] = {31, 1, 15, 7};
  for (int i = 0; i < 4; ++i) {
    test::Choose(Box("cobLoto5Like", i), QString::number(favourites[i]));
    test::Focus(Box("cobLoto5Like", (i + 1) % 4));
  }
  random_.values = {For(7, 31), For(31, 31), For(20, 31)};
  random_.Install();
  test::Click(Button("cmdChooseLoto5"));
  EXPECT_EQ(Row("lblNumLOTO5", 5), Texts({1, 7, 15, 20, 31}));
  EXPECT_EQ(random_.taken, 3);
  EXPECT_EQ(Row("lblNumLOTO6", 6), std::vector<QString>(6));  // the other game untouched
}

// Favourites fill the first slots in box order, whichever boxes hold them,
// and the rest is drawn; a candidate equal to a favourite in any filled slot
// or to a number drawn earlier is drawn again.
TEST_F(PickDrawsTest, FavouritesInSomeBoxesOnly) {
  struct Case {
    const char* what;
    int tab;
    const char* boxes;
    const char* button;
    const char* labels;
    int highest;
    std::vector<std::pair<int, int>> favourites;  // box, number
    std::vector<int> candidates;                  // in the order drawn
    std::vector<int> shown;
  };
  const Case cases[] = {
      {"Loto 6, boxes 1 and 3: four drawn", 0, "cobLoto6Like", "cmdChooseLoto6", "lblNumLOTO6", 43,
       {{1, 2}, {3, 9}}, {9, 1, 43, 20, 2, 30}, {1, 2, 9, 20, 30, 43}},
      {"Mini Loto, the last box only: four drawn", 1, "cobLoto5Like", "cmdChooseLoto5", "lblNumLOTO5", 31,
       {{3, 31}}, {31, 1, 1, 16, 30, 2}, {1, 2, 16, 30, 31}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SelectTab(c.tab);
    for (const auto& [box, number] : c.favourites) test::Choose(Box(c.boxes, box), QString::number(number));
    test::ScriptedRandom random;
    for (int candidate : c.candidates) random.values.push_back(For(candidate, c.highest));
    random.Install();
    test::Click(Button(c.button));
    SetRandomSource({});
    EXPECT_EQ(Row(c.labels, static_cast<int>(c.shown.size())), Texts(c.shown));
    EXPECT_EQ(random.taken, static_cast<int>(c.candidates.size()));
  }
}

// Every generator value (k / 2^24) at which a single-precision product
// v * M would fall on the next whole number up: the draw forms the product
// in double precision, so each of these gives the number below.
struct Edge {
  uint32_t k;  // v = k / 2^24
  int drawn;   // WholePart(v * M) + 1 in double precision
};
struct EdgeGame {
  const char* what;
  int tab;
  const char* button;
  const char* labels;
  int highest;  // M
  int size;     // N
  std::vector<Edge> edges;
};

const EdgeGame kEdgeGames[] = {
    {"Loto 6", 0, "cmdChooseLoto6", "lblNumLOTO6", 43, 6,
     {{1950839, 5},   {3901678, 10},  {6242685, 16},  {7803356, 20},  {8193524, 21},  {9754195, 25},
      {10144363, 26}, {12095202, 31}, {12485370, 32}, {13265705, 34}, {13655873, 35}, {14046041, 36},
      {14436209, 37}, {15216544, 39}, {15606712, 40}, {15996880, 41}, {16387048, 42}}},
    {"Mini Loto", 1, "cmdChooseLoto5", "lblNumLOTO5", 31, 5,
     {{1082401, 2},   {2164802, 4},   {3247203, 6},   {4329604, 8},   {5412005, 10},
      {6494406, 12},  {7576807, 14},  {8659208, 16},  {9741609, 18},  {10824010, 20},
      {11906411, 22}, {12988812, 24}, {14071213, 26}, {15153614, 28}, {16236015, 30}}},
};

TEST_F(PickDrawsTest, ProductsAtTheEdgeOfANumberAreFormedInDoublePrecision) {
  for (const EdgeGame& game : kEdgeGames) {
    SCOPED_TRACE(game.what);
    SelectTab(game.tab);
    // The table holds exactly the values where the two precisions differ.
    for (const Edge& edge : game.edges) {
      const float v = static_cast<float>(edge.k) * 0x1p-24f;
      volatile float single = v * static_cast<float>(game.highest);
      EXPECT_EQ(static_cast<int>(std::floor(static_cast<double>(v) * game.highest)) + 1, edge.drawn) << edge.k;
      EXPECT_EQ(static_cast<int>(std::floor(single)) + 1, edge.drawn + 1) << edge.k;
    }
    // N edge values a click; the last click is filled up with plain values.
    for (size_t first = 0; first < game.edges.size(); first += static_cast<size_t>(game.size)) {
      test::ScriptedRandom random;
      std::vector<int> expected;
      for (size_t i = first; i < std::min(game.edges.size(), first + game.size); ++i) {
        random.values.push_back(static_cast<float>(game.edges[i].k) * 0x1p-24f);
        expected.push_back(game.edges[i].drawn);
      }
      for (int filler = 1; static_cast<int>(expected.size()) < game.size; ++filler) {
        if (std::find(expected.begin(), expected.end(), filler) != expected.end()) continue;
        random.values.push_back(For(filler, game.highest));
        expected.push_back(filler);
      }
      std::sort(expected.begin(), expected.end());
      random.Install();
      test::Click(Button(game.button));
      SetRandomSource({});
      EXPECT_EQ(Row(game.labels, game.size), Texts(expected)) << "edge values from " << first;
      EXPECT_EQ(random.taken, game.size);
    }
  }
}

// With the generator in a known state, each click takes one value of the
// one sequence per candidate, and no click seeds it again.
TEST_F(PickDrawsTest, ClicksTakeTheirCandidatesFromTheOneSequence) {
  SeedRandom(4242);
  std::deque<float> sequence;
  for (int i = 0; i < 200; ++i) sequence.push_back(NextRandom());
  auto next = [&](int highest, int size) {
    std::vector<int> set;
    while (static_cast<int>(set.size()) < size) {
      const int candidate = static_cast<int>(std::floor(static_cast<double>(sequence.front()) * highest)) + 1;
      sequence.pop_front();
      if (std::find(set.begin(), set.end(), candidate) == set.end()) set.push_back(candidate);
    }
    std::sort(set.begin(), set.end());
    return Texts(set);
  };
  SeedRandom(4242);
  test::Click(Button("cmdChooseLoto6"));
  EXPECT_EQ(Row("lblNumLOTO6", 6), next(43, 6));
  test::Click(Button("cmdChooseLoto6"));
  EXPECT_EQ(Row("lblNumLOTO6", 6), next(43, 6));
  SelectTab(1);
  test::Click(Button("cmdChooseLoto5"));
  EXPECT_EQ(Row("lblNumLOTO5", 5), next(31, 5));
}

// Pearson's chi-square of the counts against equal frequencies.
double ChiSquare(const std::map<int, int>& counts, const std::vector<int>& numbers) {
  double total = 0;
  for (int n : numbers) total += counts.count(n) ? counts.at(n) : 0;
  const double expected = total / static_cast<double>(numbers.size());
  double chi = 0;
  for (int n : numbers) {
    const double d = (counts.count(n) ? counts.at(n) : 0) - expected;
    chi += d * d / expected;
  }
  return chi;
}

// Every number can come, and none comes more often than chance allows
// (bounds: the 0.999 quantiles for 42 and 28 degrees of freedom).
TEST_F(PickDrawsTest, OverManyDrawsEveryNumberComesEquallyOften) {
  SeedRandom(20240501);
  std::map<int, int> loto6;
  for (int click = 0; click < 3000; ++click) {
    Button("cmdChooseLoto6")->click();
    for (const QString& text : Row("lblNumLOTO6", 6)) ++loto6[text.toInt()];
  }
  std::vector<int> all6;
  for (int n = 1; n <= 43; ++n) all6.push_back(n);
  EXPECT_EQ(loto6.size(), 43u);
  EXPECT_LT(ChiSquare(loto6, all6), 76.1);

  SelectTab(1);
  test::Choose(Box("cobLoto5Like", 1), QStringLiteral("7"));
  test::Choose(Box("cobLoto5Like", 3), QStringLiteral("12"));
  test::Focus(Button("cmdChooseLoto5"));
  std::map<int, int> loto5;
  for (int click = 0; click < 3000; ++click) {
    Button("cmdChooseLoto5")->click();
    for (const QString& text : Row("lblNumLOTO5", 5)) ++loto5[text.toInt()];
  }
  EXPECT_EQ(loto5[7], 3000);
  EXPECT_EQ(loto5[12], 3000);
  std::vector<int> free5;
  for (int n = 1; n <= 31; ++n)
    if (n != 7 && n != 12) free5.push_back(n);
  for (int n : free5) EXPECT_GT(loto5[n], 0) << n;
  EXPECT_LT(ChiSquare(loto5, free5), 56.9);
}

}  // namespace
}  // namespace lukora
