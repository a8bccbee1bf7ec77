#pragma once
// The main window: four game pages on a tab control, the favourites boxes of
// Loto 6 and Mini Loto, the four draws, and the menu.
#include "runtime/Controls.h"
#include "runtime/Forms.h"
#include "runtime/Integer.h"
#include "runtime/Variant.h"

namespace lukora {

class frmMain : public Form {
public:
  frmMain();

private:
  // What differs between the two pick draws, the two digit draws and the
  // two favourites rebuilds; defined beside the procedures that use them.
  struct PickGame;
  struct DigitGame;
  struct FavouriteBoxes;

  void Form_Load();
  void Form_Unload(Integer& Cancel);
  void sstRoot_Click(const Variant& PreviousTab);
  void cobLoto6Like_LostFocus(Integer Index);
  void cobLoto5Like_LostFocus(Integer Index);
  void cmdChooseLoto6_Click();
  void cmdChooseLoto5_Click();
  void cmdChooseNum4_Click();
  void cmdChooseNum3_Click();
  void mnuFileExit_Click();
  void mnuHelpAbout_Click();

  void SelectComboValue(ComboBox& box, Integer value);
  void RefreshLoto6Like();
  void RefreshLoto5Like();
  void SyncRootTabs();

  void RefreshFavourites(const FavouriteBoxes& game);
  void PickDraw(const PickGame& game);
  void DigitDraw(const DigitGame& game);
};

}  // namespace lukora
