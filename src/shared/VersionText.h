#pragma once
// The title and version line that the splash window and the about dialog
// show when they load: one procedure, with a table of what differs.
#include <string_view>

#include "runtime/Forms.h"
#include "runtime/Integer.h"
#include "runtime/Text.h"

namespace lukora {

struct VersionLabels {
  TextView prefix;               // put before the version numbers
  std::string_view versionLabel; // the label that gets the version text
  std::string_view titleLabel;   // the label that gets App.Title
};

inline constexpr VersionLabels kSplashVersionLabels{u"Version ", "lblVersion", "lblProductName"};
inline constexpr VersionLabels kAboutVersionLabels{u"ﾊﾞｰｼﾞｮﾝ ", "lblVersion", "lblTitle"};

// prefix, major, ".", minor, ".", revision: plain decimal, no blanks.
Text ComposeVersionText(TextView prefix, Integer major, Integer minor, Integer revision);
// The same with App.Major, App.Minor and App.Revision, read in this order.
Text VersionText(TextView prefix);

// Sets the version label to VersionText, then the title label to App.Title.
void ShowTitleAndVersion(const Form& form, const VersionLabels& labels);

}  // namespace lukora
