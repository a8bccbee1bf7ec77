// The system-information button's procedure: the two registry lookups, the
// file test on the second way, the start, and the one message for every
// failure.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "../picker/ProgramDriver.h"
#include "about/frmAbout.h"
#include "RegistryFixture.h"

namespace lukora {
namespace {

using test::RegText;
namespace fs = std::filesystem;

const QString kMessage = QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません");

class StartSysInfoTest : public test::RegistryTest {
protected:
  void SetUp() override {
    log_ = folder_.Path() / "started.log";
    Program(folder_.Path() / "bin" / "MSINFO32.EXE");
    Program(folder_.Path() / "情報" / "MSINFO32.EXE");
    Program(folder_.Path() / "tool" / "recorder");
    fs::create_directories(folder_.Path() / "empty");
  }

  // A program that notes its path and arguments in the log.
  void Program(const fs::path& file) const {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "#!/bin/sh\necho \"$0 $*\" >> '" << log_.string() << "'\n";
    chmod(file.c_str(), 0755);
  }

  std::string Folder(const char* name) const { return (folder_.Path() / name).string(); }

  // The registry file: the first value's line and the second value's line
  // ("" for none).
  void Registry(const std::string& first, const std::string& second) {
    std::string body = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\r\n";
    if (!first.empty()) body += "\"PATH\"=" + first + "\r\n";
    body += "\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\r\n";
    if (!second.empty()) body += "\"MSINFO\"=" + second + "\r\n";
    UseRegistry(body);
  }

  // Presses the button's procedure; the message box, if one comes, is
  // closed and its text kept.
  void Press() {
    message_.clear();
    test::WhenModalShown closeMessage([this](QWidget* box) {
      message_ = test::MessageText(box);
      box->close();
    });
    about_->StartSysInfo();
  }

  // The log's lines once a started program has written, or after a while.
  std::string Started(std::chrono::milliseconds wait) const {
    const auto until = std::chrono::steady_clock::now() + wait;
    while (!fs::exists(log_) && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(log_);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  void ExpectStarted(const std::string& line) {
    EXPECT_EQ(message_, QString());
    EXPECT_EQ(Started(std::chrono::seconds(5)), line + "\n");
  }
  void ExpectMessageOnly() {
    EXPECT_EQ(message_, kMessage);
    EXPECT_EQ(Started(std::chrono::milliseconds(200)), "");
  }

  std::shared_ptr<frmAbout> about_ = std::make_shared<frmAbout>();
  fs::path log_;
  QString message_;
};

TEST_F(StartSysInfoTest, TheFirstValueIsStartedAsItStandsWithoutAFileTest) {
  // A command line with an argument names no file, and still starts.
  Registry(RegText(Folder("tool") + "/recorder one"), RegText(Folder("bin")));
  Press();
  ExpectStarted(Folder("tool") + "/recorder one");
}

TEST_F(StartSysInfoTest, TheSecondValueNamesTheFolderOfTheProgram) {
  for (const char* folder : {"bin", "情報"}) {
    fs::remove(log_);
    Registry("", RegText(Folder(folder)));
    Press();
    ExpectStarted(Folder(folder) + "/MSINFO32.EXE ");
  }
}

TEST_F(StartSysInfoTest, AFirstValueTooLongToReadFallsBackToTheSecond) {
  Registry(RegText(std::string(1024, 'x')), RegText(Folder("bin")));
  Press();
  ExpectStarted(Folder("bin") + "/MSINFO32.EXE ");
}

// Every press looks the program up again and starts it once more.
TEST_F(StartSysInfoTest, TwoPressesLookUpAndStartTwice) {
  Registry("", RegText(Folder("bin")));
  Press();
  ExpectStarted(Folder("bin") + "/MSINFO32.EXE ");
  Registry("", RegText(Folder("情報")));
  Press();
  EXPECT_EQ(message_, QString());
  const std::string both = Folder("bin") + "/MSINFO32.EXE \n" + Folder("情報") + "/MSINFO32.EXE \n";
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  std::string log = Started(std::chrono::milliseconds(0));
  while (log != both && std::chrono::steady_clock::now() < until) log = Started(std::chrono::milliseconds(0));
  EXPECT_EQ(log, both);
}

// Each of these ends in the message, and nothing is started (where the
// second value names the program, it is not tried).
TEST_F(StartSysInfoTest, EveryFailureEndsInTheMessage) {
  const std::string program = RegText(Folder("bin"));
  const struct {
    const char* what;
    std::string first;
    std::string second;
  } cases[] = {
      {"both values missing", "", ""},
      {"the second value's folder without the program", "", RegText(Folder("empty"))},
      {"the first value a number", "dword:00000010", program},
      {"the first value of another type", "hex(2):41,00,00,00", program},
      {"the first value an empty text", "\"\"", program},
      {"the first value naming no program", RegText(Folder("empty") + "/none.exe"), program},
      {"the first value 1024 bytes without a zero", "hex:" + test::HexBytes(1024, "41"), program},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(log_);
    Registry(c.first, c.second);
    Press();
    ExpectMessageOnly();
  }
}

TEST_F(StartSysInfoTest, AMalformedRegistryFileEndsInTheMessage) {
  UseRegistry("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\r\n\"MSINFO\"=dword:xyz\r\n");
  Press();
  ExpectMessageOnly();
}

// What stands at the registry's path is no regular file: the message, at
// once, with the reason on standard error.
TEST_F(StartSysInfoTest, ARegistryPathThatIsNoRegularFileEndsInTheMessage) {
  const std::string fifo = folder_.Fifo("fifo.reg").string();
  const std::string device = Folder("zero.reg");
  fs::create_symlink("/dev/zero", device);
  for (const std::string& path : {fifo, device, Folder("bin")}) {
    SCOPED_TRACE(path);
    platform::SetRegistryFile(path);
    ::testing::internal::CaptureStderr();
    Press();
    const std::string diagnostic = ::testing::internal::GetCapturedStderr();
    ExpectMessageOnly();
    EXPECT_NE(diagnostic.find("lukora: " + path + ": cannot read the registry file: it is "), std::string::npos)
        << diagnostic;
  }
}

}  // namespace
}  // namespace lukora
