// The favourites boxes of Loto 6 and Mini Loto: every box lists "無" and the
// numbers that no sibling box holds, and keeps its own choice.
#include "picker/WorkingArray.h"
#include "picker/frmMain.h"
#include "runtime/Clock.h"
#include "runtime/Numbers.h"

namespace lukora {

struct frmMain::FavouriteBoxes {
  std::string_view boxes;  // the control array of favourites boxes
  Integer B;               // how many boxes
  Integer H;               // the highest number
};

namespace {
constexpr TextView kNoFavourite = u"無";
}  // namespace

void frmMain::Form_Load() {
  SeedRandom();
  RefreshLoto6Like();
  RefreshLoto5Like();
}

void frmMain::cobLoto6Like_LostFocus(Integer /*Index*/) { RefreshLoto6Like(); }
void frmMain::cobLoto5Like_LostFocus(Integer /*Index*/) { RefreshLoto5Like(); }

void frmMain::RefreshLoto6Like() {
  static constexpr FavouriteBoxes kLoto6{"cobLoto6Like", 5, 43};
  RefreshFavourites(kLoto6);
}

void frmMain::RefreshLoto5Like() {
  static constexpr FavouriteBoxes kLoto5{"cobLoto5Like", 4, 31};
  RefreshFavourites(kLoto5);
}

void frmMain::RefreshFavourites(const FavouriteBoxes& game) {
  // Every box is read before any box changes.
  WorkingArray value(0, game.B - 1);
  for (Integer k = 0; k <= game.B - 1; ++k)
    value(k) = ToInt16(ParseNumber(Array<ComboBox>(game.boxes).Item(k).Text()));

  for (Integer p = 0; p <= game.B - 1; ++p) {
    ComboBox& box = Array<ComboBox>(game.boxes).Item(p);
    box.Clear();
    box.AddItem(Text(kNoFavourite));
    for (Integer j = 1; j <= game.H; ++j) {
      bool taken = false;
      for (Integer k = 0; k <= game.B - 1; ++k) {
        if (k != p && value(k) == j) {
          taken = true;
          break;
        }
      }
      if (!taken) box.AddItem(TrimText(NumberText(static_cast<double>(j))));
    }
    SelectComboValue(box, value(p));
  }
}

void frmMain::SelectComboValue(ComboBox& box, Integer value) {
  const Integer n = box.ListCount();
  for (Integer i = 0; i <= n - 1; ++i) {
    if (ParseNumber(box.List(i)) == static_cast<double>(value)) {
      box.SetListIndex(i);
      return;
    }
  }
  box.SetListIndex(-1);
}

}  // namespace lukora
