// The Loto 6 and Mini Loto draws: the favourites, then numbers drawn until
// the set is full, sorted ascending into the result labels.
#include "picker/WorkingArray.h"
#include "picker/frmMain.h"
#include "runtime/Clock.h"
#include "runtime/Numbers.h"

namespace lukora {

struct frmMain::PickGame {
  std::string_view boxes;   // the favourites boxes
  Integer B;                // how many favourites boxes
  Integer N;                // how many numbers in the set
  Integer M;                // the highest number
  std::string_view labels;  // the result labels, smallest number first
};

void frmMain::cmdChooseLoto6_Click() {
  static constexpr PickGame kLoto6{"cobLoto6Like", 5, 6, 43, "lblNumLOTO6"};
  PickDraw(kLoto6);
}

void frmMain::cmdChooseLoto5_Click() {
  static constexpr PickGame kLoto5{"cobLoto5Like", 4, 5, 31, "lblNumLOTO5"};
  PickDraw(kLoto5);
}

void frmMain::PickDraw(const PickGame& game) {
  // Slots 1 to N hold the set; slot 0 is never used.
  WorkingArray nums(0, 6);

  // The favourites first, in box order; a box on "無" or empty adds nothing.
  Integer count = 0;
  for (Integer i = 0; i <= game.B - 1; ++i) {
    const double number = ParseNumber(Array<ComboBox>(game.boxes).Item(i).Text());
    if (number > 0) {
      ++count;
      nums(count) = ToInt16(number);
    }
  }

  // Then the missing numbers; a candidate already in the set is drawn again.
  for (Integer k = count + 1; k <= game.N; ++k) {
    for (;;) {
      const float v = NextRandom();
      const Integer candidate =
          ToInt16(WholePart(CheckFloat(static_cast<double>(v) * static_cast<double>(game.M))) + 1);
      bool taken = false;
      for (Integer j = 1; j <= k - 1; ++j) {
        if (nums(j) == candidate) {
          taken = true;
          break;
        }
      }
      if (!taken) {
        nums(k) = candidate;
        break;
      }
    }
  }

  // Sort: swap the first pair out of order and scan again from the start,
  // until a scan finds none.
  Integer s = 2;
  while (s <= game.N) {
    if (nums(s - 1) > nums(s)) {
      const Integer larger = nums(s - 1);
      nums(s - 1) = nums(s);
      nums(s) = larger;
      s = 2;
    } else {
      ++s;
    }
  }

  for (Integer d = 1; d <= game.N; ++d)
    Array<Label>(game.labels).Item(d - 1).SetCaption(Int16Text(nums(d)));
}

}  // namespace lukora
