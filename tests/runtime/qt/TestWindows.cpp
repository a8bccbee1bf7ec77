/*
 * Helpers that build window description trees for tests, write them with the description writer
 * and register the bytes under a name, and work with the widgets of loaded windows. Record maps
 * each property name to its class-table id and sorts the properties by id; MakeMember and
 * MakeExternal set array or external fields on top of it. A WindowSource owns the description and
 * the byte blocks its pictures and data views point into, so any bytes the tree refers to must go
 * through Keep. Register keeps the written bytes and the name for the rest of the process, because
 * the registered entry refers to them. WindowTest destroys all windows after each test, and
 * CloseNextModal polls for the next modal widget and closes it.
 */
#include "TestWindows.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <deque>

#include "description/ClassTables.h"
#include "description/ExternalData.h"
#include "description/Writer.h"
#include "runtime/DescriptionTable.h"
#include "runtime/qt/Windows.h"

namespace lukora::test {
namespace {

// An unknown property name fails the test but is still stored, with id 0, so the record can still
// be built.
d::Record Record(std::string name, d::ClassCode cls, std::vector<Prop> props, std::vector<d::Record> children) {
  d::Record r;
  r.name = std::move(name);
  r.classCode = cls;
  for (auto& p : props) {
    const d::PropertySpec* spec = d::FindProperty(cls, p.name);
    if (!spec) ADD_FAILURE() << "no property " << p.name << " in class " << d::ClassName(cls).value_or("?");
    r.properties.push_back({spec ? spec->id : uint8_t{0}, std::move(p.value)});
  }
  // Properties end up in id order whatever order the caller gave them in. std::sort is not stable,
  // so two entries with the same id, such as two unknown names that both get 0, may come out in
  // either order.
  std::sort(r.properties.begin(), r.properties.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  r.children.assign(std::make_move_iterator(children.begin()), std::make_move_iterator(children.end()));
  return r;
}

}  // namespace

std::vector<uint8_t> Encode(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // A format Qt cannot write fails the current test. The returned vector then holds whatever the
  // buffer received.
  EXPECT_TRUE(image.save(&buffer, format));
  return {bytes.begin(), bytes.end()};
}

d::Record MakeRecord(std::string name, d::ClassCode cls, std::vector<Prop> props, std::vector<d::Record> children) {
  return Record(std::move(name), cls, std::move(props), std::move(children));
}

d::Record MakeMember(std::string name, uint16_t index, d::ClassCode cls, std::vector<Prop> props,
                     std::vector<d::Record> children) {
  d::Record r = Record(std::move(name), cls, std::move(props), std::move(children));
  r.isArrayMember = true;
  r.arrayIndex = index;
  return r;
}

d::Record MakeExternal(std::string name, std::string progId, std::vector<Prop> props,
                       std::vector<d::Record> children) {
  d::Record r = Record(std::move(name), d::ClassCode::External, std::move(props), std::move(children));
  r.progId = std::move(progId);
  return r;
}

d::Position Place(int32_t left, int32_t top, int32_t width, int32_t height) { return {left, top, width, height}; }

// Goes through QString to turn the UTF-8 input into the UTF-16 that d::Text is built from.
d::Text T(const char* utf8) { return d::Text(std::u16string_view(QString::fromUtf8(utf8).toStdU16String())); }

d::Font MakeFont(const char* utf8Name, double points, uint16_t weight, bool italic) {
  d::Font f;
  f.name = T(utf8Name);
  // Stores the size in ten-thousandths of a point, rounded to the nearest: 9 points gives 90000,
  // and 10.5 gives 105000.
  f.size = static_cast<uint32_t>(points * 10000 + 0.5);
  f.weight = weight;
  f.style = italic ? 0x02 : 0x00;
  return f;
}

WindowSource::WindowSource(std::string name, std::vector<Prop> formProps) : name_(std::move(name)) {
  description_.header.flags = 0x08;
  // Copies at most the first 16 bytes of the name into the window id. With a shorter name, the
  // remaining bytes keep the header's default values.
  for (size_t i = 0; i < name_.size() && i < 16; ++i) description_.header.window.bytes[i] = static_cast<uint8_t>(name_[i]);
  description_.header.window.bytes[15] ^= 0x5A;
  description_.header.interfaceId.bytes[0] = 1;
  description_.form = Record(name_, d::ClassCode::Form, std::move(formProps), {});
}

// The returned d::Bytes views the copy held in storage, not the argument, which has been moved
// from.
d::Bytes WindowSource::Keep(std::vector<uint8_t> bytes) {
  description_.storage.push_back(std::move(bytes));
  return description_.storage.back();
}

d::Picture WindowSource::Picture(std::vector<uint8_t> bytes) { return d::Picture{true, Keep(std::move(bytes))}; }

d::ExternalData WindowSource::Data(std::vector<uint8_t> bytes) { return d::ExternalData{Keep(std::move(bytes))}; }

void WindowSource::Register() const {
  // These are function statics held in deques. push_back on a deque leaves earlier elements in
  // place, so every entry registered earlier keeps referring to a live name and live bytes for the
  // whole process.
  static std::deque<std::vector<uint8_t>> written;
  static std::deque<std::string> names;
  auto bytes = d::WriteDescription(description_);
  if (!bytes.ok()) {
    // Registered from SetUpTestSuite, where a failed assertion only skips
    // the suite's tests and the run still passes: a window the writer
    // refuses fails the test program outright.
    std::fprintf(stderr, "test window %s cannot be written: %s\n", name_.c_str(),
                 bytes.error().ToString().c_str());
    std::exit(1);
  }
  written.push_back(std::move(*bytes));
  names.push_back(name_);
  // The name and data handed to the entry live in the statics above, not in this object.
  const DescriptionEntry entry{names.back(), description_.header.window.bytes, written.back().data(),
                               written.back().size()};
  RegisterDescriptions({&entry, 1});
}

std::vector<uint8_t> BmpBytes(int width, int height, QColor colour) {
  QImage image(width, height, QImage::Format_RGB888);
  image.fill(colour);
  return Encode(image, "BMP");
}

std::vector<uint8_t> TabData(std::vector<std::pair<const char*, const char*>> captionsAndControls, uint32_t current) {
  d::TabControlData data;
  // n is used both for the tab count and for a second settings field. Only the tab whose index
  // equals current is marked as selected, so a current of n or more selects no tab.
  const auto n = static_cast<uint32_t>(captionsAndControls.size());
  data.settings = {0, 0, n, n, 520, 0, 0xFFFFFFFF, 0x0001FFFF, 0, 0x8000000F, 0};
  data.font = MakeFont("ＭＳ Ｐゴシック", 9);
  for (uint32_t i = 0; i < n; ++i)
    data.tabs.push_back({T(captionsAndControls[i].first), {T(captionsAndControls[i].second)}, i == current});
  auto bytes = d::WriteTabControl(data);
  // If the writer fails, the test fails and the function returns an empty vector instead.
  EXPECT_TRUE(bytes.ok()) << (bytes.ok() ? "" : bytes.error().ToString());
  return bytes.ok() ? *bytes : std::vector<uint8_t>{};
}

std::vector<uint8_t> StatusBarData() {
  d::StatusBarData data;
  data.font = MakeFont("ＭＳ Ｐゴシック", 9);
  data.panels.push_back({0x000005A0, 7938, 2540, T("ｽﾃｰﾀｽ"), T("ｽﾃｰﾀｽ")});
  data.panels.push_back({0xFFFFFEA6, 2540, 2540, std::nullopt, T("2006/05/08")});
  data.panels.push_back({0xFFFFFEA5, 2540, 2540, std::nullopt, T("9:01")});
  auto bytes = d::WriteStatusBar(data);
  EXPECT_TRUE(bytes.ok()) << (bytes.ok() ? "" : bytes.error().ToString());
  return bytes.ok() ? *bytes : std::vector<uint8_t>{};
}

std::vector<uint8_t> TitleData(const char* caption, double points) {
  d::TitleLabelData data;
  data.foreColor = d::Colour{0x80000008};
  data.backColor = d::Colour{0x0080FFFF};
  data.font = MakeFont("ＭＳ Ｐ明朝", points, 700, true);
  data.caption = T(caption);
  auto bytes = d::WriteTitleLabel(data);
  EXPECT_TRUE(bytes.ok()) << (bytes.ok() ? "" : bytes.error().ToString());
  return bytes.ok() ? *bytes : std::vector<uint8_t>{};
}

std::vector<uint8_t> IcoBytes(int size, QColor colour) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(colour);
  return Encode(image, "ICO");
}

void WindowTest::TearDown() {
  qt::DestroyAllWindows();
}

QWidget& WindowTest::WidgetOf(const Form& form) {
  QWidget* widget = qt::WindowWidgetOf(form);
  // Throws rather than asserting because the caller needs a reference, and a form that is not
  // loaded has no widget.
  if (!widget) throw std::runtime_error(form.DescriptionName() + " is not loaded");
  return *widget;
}

QWidget& WindowTest::ShowActive(Form& form) {
  form.Show();
  QWidget& widget = WidgetOf(form);
  // setActiveWindow only asks for activation. qWaitForWindowActive then waits, up to its timeout,
  // until the window system confirms it, so that later key clicks reach this window.
  QApplication::setActiveWindow(&widget);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&widget));
  return widget;
}

void ExpectLoadFails(Form& form, const std::vector<std::string>& parts) {
  const std::string& window = form.DescriptionName();
  // Passes only if Load throws a RuntimeError whose message holds the window name and every part.
  // Any other exception type propagates out of this function.
  try {
    Global::Load(form);
    ADD_FAILURE() << window << " loaded";
  } catch (const RuntimeError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find(window), std::string::npos) << message;
    for (const auto& part : parts) EXPECT_NE(message.find(part), std::string::npos) << message;
  }
  // Checked whether or not Load threw, so the form must be left unloaded in both cases.
  EXPECT_FALSE(form.IsLoaded()) << window;
}

void SaveScreen(QWidget& widget, const std::string& name) {
  // LUKORA_BUILD_DIR is a string literal joined to "/screens" at compile time. mkpath creates the
  // folder if it does not exist yet.
  const QString folder = QStringLiteral(LUKORA_BUILD_DIR "/screens");
  QDir().mkpath(folder);
  EXPECT_TRUE(widget.grab().save(folder + "/" + QString::fromStdString(name) + ".png"));
}

void CloseNextModal(std::function<void(QWidget&)> inspect) {
  // The timer is on the heap because it must outlive this call. It deletes itself with deleteLater
  // once it has finished.
  auto* timer = new QTimer;
  timer->setInterval(10);
  // The count lives behind a shared_ptr because the lambda is not mutable, so a plain captured int
  // could not be incremented.
  auto ticks = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, inspect, ticks] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal && ++*ticks < 500) return;  // gives up after five seconds
    timer->stop();
    timer->deleteLater();
    if (!modal) return;
    // inspect sees the modal widget before it is closed, for example to read its text.
    if (inspect) inspect(*modal);
    modal->close();
  });
  // The first check runs only once an event loop is processing timers.
  timer->start();
}

}  // namespace lukora::test
