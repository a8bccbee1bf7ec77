#pragma once
// Small windows for the runtime's tests: description trees built here,
// written with the description writer and registered under a test name, and
// a Form whose handlers the tests bind.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "description/Model.h"
#include "runtime/Forms.h"

namespace lukora::test {

namespace d = lukora::description;

// A property by its name in the class table.
struct Prop {
  std::string_view name;
  d::Value value;
};

d::Record MakeRecord(std::string name, d::ClassCode cls, std::vector<Prop> props, std::vector<d::Record> children = {});
d::Record MakeMember(std::string name, uint16_t index, d::ClassCode cls, std::vector<Prop> props,
                     std::vector<d::Record> children = {});
d::Record MakeExternal(std::string name, std::string progId, std::vector<Prop> props,
                       std::vector<d::Record> children = {});

d::Position Place(int32_t left, int32_t top, int32_t width, int32_t height);
d::Font MakeFont(const char* utf8Name, double points, uint16_t weight = 400, bool italic = false);
d::Text T(const char* utf8);

// A window description under construction; its bytes (pictures, data
// blocks) are kept with it.
class WindowSource {
public:
  WindowSource(std::string name, std::vector<Prop> formProps);
  d::Description& Tree() { return description_; }
  d::Record& Form() { return description_.form; }
  // Keeps the bytes with the description and gives the view the tree holds.
  d::Bytes Keep(std::vector<uint8_t> bytes);
  d::Picture Picture(std::vector<uint8_t> bytes);
  d::ExternalData Data(std::vector<uint8_t> bytes);
  // Writes the description and registers it under the window's name.
  void Register() const;

private:
  std::string name_;
  d::Description description_;
};

// The image as a file of the format ("BMP", "ICO"), as Qt writes it.
std::vector<uint8_t> Encode(const QImage& image, const char* format);
std::vector<uint8_t> BmpBytes(int width, int height, QColor colour);
// The data blocks of the external controls.
std::vector<uint8_t> TabData(std::vector<std::pair<const char*, const char*>> captionsAndControls, uint32_t current = 0);
std::vector<uint8_t> StatusBarData();  // "ｽﾃｰﾀｽ" (spring), date and time (contents)
std::vector<uint8_t> TitleData(const char* caption, double points);
std::vector<uint8_t> IcoBytes(int size, QColor colour);

// A Form whose handlers the test binds.
class TestForm : public Form {
public:
  explicit TestForm(std::string descriptionName) : Form(std::move(descriptionName)) {}
  using Form::Bind;
  using Form::BindIndexed;
  using Form::BindLoad;
  using Form::BindUnload;
  using Form::BindWithArgument;
};

// Destroys every window the test left loaded.
class WindowTest : public ::testing::Test {
protected:
  void TearDown() override;
  // Shows the window, makes it the active one and waits until it is.
  static QWidget& ShowActive(Form& form);
  static QWidget& WidgetOf(const Form& form);
  template <typename W = QWidget>
  static W* Find(const Form& form, const char* objectName) {
    return WidgetOf(form).findChild<W*>(QString::fromUtf8(objectName));
  }
};

// Loading the form must fail with an error that names its window and holds
// each of parts; the window is left unloaded.
void ExpectLoadFails(Form& form, const std::vector<std::string>& parts);

// Saves a picture of the widget under the build folder's screens/.
void SaveScreen(QWidget& widget, const std::string& name);

// Closes the modal widget that appears next (a message box) and hands it to
// inspect first.
void CloseNextModal(std::function<void(QWidget&)> inspect = {});

}  // namespace lukora::test
