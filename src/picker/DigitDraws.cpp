// The Numbers 3 and Numbers 4 draws: one random number, its digits with
// leading zeros one per label.
#include "picker/frmMain.h"
#include "runtime/Clock.h"
#include "runtime/Numbers.h"

namespace lukora {

struct frmMain::DigitGame {
  std::string_view labels;  // the result labels, most significant digit first
  Integer D;                // how many digits
  double F;                 // the factor: 10 to the power D
  TextView mask;            // one place more than the game has digits
};

void frmMain::cmdChooseNum4_Click() {
  static constexpr DigitGame kNum4{"lblNum4", 4, 10000, u"00000"};
  DigitDraw(kNum4);
}

void frmMain::cmdChooseNum3_Click() {
  static constexpr DigitGame kNum3{"lblNum3", 3, 1000, u"0000"};
  DigitDraw(kNum3);
}

void frmMain::DigitDraw(const DigitGame& game) {
  const float r = NextRandom();
  // Exact in double precision, and never rounded to single.
  const double product = CheckFloat(static_cast<double>(r) * game.F);
  const double x = WholePart(product);
  const Text s = FormatText(x, game.mask, 1, 1);
  // Position 1 of s is the extra leading "0" and is not shown.
  for (Integer i = 1; i <= game.D; ++i)
    Array<Label>(game.labels).Item(i - 1).SetCaption(MidText(s, i + 1, 1));
}

}  // namespace lukora
