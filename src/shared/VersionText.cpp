/*
 * Builds the version line from a prefix and three numbers, each turned into text by Int16Text, and
 * fills a form's version label and then its title label from App.
 */
#include "shared/VersionText.h"

#include "runtime/App.h"
#include "runtime/Controls.h"
#include "runtime/Numbers.h"

namespace lukora {

// The only separators are the two dots; any blank after the prefix has to be part of the prefix,
// as the label tables in the header supply it.
Text ComposeVersionText(TextView prefix, Integer major, Integer minor, Integer revision) {
  return Text(prefix) + Int16Text(major) + u"." + Int16Text(minor) + u"." + Int16Text(revision);
}

Text VersionText(TextView prefix) {
  const Integer major = Global::App().Major;
  const Integer minor = Global::App().Minor;
  const Integer revision = Global::App().Revision;
  return ComposeVersionText(prefix, major, minor, revision);
}

void ShowTitleAndVersion(const Form& form, const VersionLabels& labels) {
  Label& version = form.Control<Label>(labels.versionLabel);
  version.SetCaption(VersionText(labels.prefix));
  Label& title = form.Control<Label>(labels.titleLabel);
  title.SetCaption(Global::App().Title);
}

}  // namespace lukora
