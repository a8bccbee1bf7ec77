#include "app/Module1.h"

#include "picker/frmSplash.h"
#include "runtime/Clock.h"
#include "runtime/Numbers.h"

namespace lukora::Module1 {

std::shared_ptr<frmMain> MainForm;

void Main() {
  // The hold counts from this reading, taken before the splash shows.
  const float t0 = static_cast<float>(ClockSeconds());

  DefaultInstance<frmSplash>()->Show();
  DefaultInstance<frmSplash>()->Refresh();
  DefaultInstance<frmSplash>()->Show();

  MainForm = std::make_shared<frmMain>();
  Global::Load(*MainForm);

  // Two seconds from t0, yielding to the message loop on every pass. The
  // second test ends the hold once the clock has fallen back at midnight.
  for (;;) {
    const float r1 = static_cast<float>(ClockSeconds());
    const float a = static_cast<float>(CheckFloat(static_cast<double>(t0) + 2));
    const float r2 = static_cast<float>(ClockSeconds());
    const float b = static_cast<float>(CheckFloat(static_cast<double>(t0) - 100));
    if (r1 >= a || r2 < b) break;
    DoPendingEvents();
  }

  Global::Unload(*DefaultInstance<frmSplash>());
  MainForm->Show();
}

}  // namespace lukora::Module1
