// The game pages: only the current tab's page takes input and shows.
#include "picker/frmMain.h"
#include "runtime/Numbers.h"

namespace lukora {

void frmMain::sstRoot_Click(const Variant& /*PreviousTab*/) { SyncRootTabs(); }

void frmMain::SyncRootTabs() {
  auto& sstRoot = Control<ExternalControl>("sstRoot");
  const Integer n = ToInt16(sstRoot.Get("TabCount"));
  for (Integer i = 0; i <= n - 1; ++i) {
    Frame& page = Array<Frame>("fraRootTab").Item(i);
    const Integer current = ToInt16(sstRoot.Get("Tab"));
    page.SetEnabled(i == current);

    Frame& samePage = Array<Frame>("fraRootTab").Item(i);
    const Integer stillCurrent = ToInt16(sstRoot.Get("Tab"));
    samePage.SetVisible(i == stillCurrent);
  }
}

}  // namespace lukora
