// The executable: the window descriptions it carries, then the forms
// runtime, which calls Module1::Main.
#include "app/Module1.h"
#include "forms/EmbeddedForms.h"
#include "runtime/Forms.h"

int main(int argc, char** argv) {
  lukora::RegisterEmbeddedDescriptions();
  return lukora::RunProgram(argc, argv, lukora::Module1::Main);
}
