// The application's services: version word, instance check, decimal numbers, file search,
// clipboard and help requests.
#include "platform/Application.h"
#include "platform/Clipboard.h"
#include "platform/FileFind.h"
#include "platform/Help.h"
#include "platform/ParseDecimal.h"
#include "platform/SingleInstance.h"
#include "platform/TestHooks.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace vg {
namespace {

// Checks the small services that the program takes from its platform layer; the groups of tests
// share no state with each other. What they touch in the system is kept apart: instance keys carry
// the process number and the test's name, files lie in a temporary folder, and the number locale
// is put back. Help requests are read from the log of a TestSession.
TEST(ApplicationTest, VersionWordPassesTheWindows31Check)
{
    EXPECT_EQ(Application::VersionWord(), 0x0A03);
    EXPECT_GE(Application::VersionWord(), 0x0A03);
    EXPECT_TRUE(Application::DisplayAvailable());
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    Application app(argc, argv);           // uses the test's QApplication
    app.ShowSplash("NoSuchPicture", 5000); // nothing to show: returns at once
}

TEST(ApplicationTest, NumbersKeepTheirPointOnAGermanDesktop)
{
    // With a null pointer setlocale() only asks. The answer is copied into a string because a
    // later call may overwrite the buffer it points to.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed";
    char text[16];
    std::snprintf(text, sizeof text, "%4.2f", 10.5);
    EXPECT_STREQ(text, "10,50"); // what the desktop's locale alone would give
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    // Building the Application is what brings the point back: the same format that gave "10,50"
    // gives "10.50" from here on.
    Application app(argc, argv);
    std::snprintf(text, sizeof text, "%4.2f", 10.5);
    EXPECT_STREQ(text, "10.50");
    EXPECT_EQ(ParseDecimal(text), 10.5);
    EXPECT_FALSE(ParseDecimal("10,5"));
    // The locale belongs to the whole process, so the one found at the start is put back for the
    // tests that follow.
    std::setlocale(LC_NUMERIC, before.c_str());
}

std::string UniqueKey()
{
    // The process number keeps simultaneous runs apart, the name keeps the tests of one run apart.
    // current_test_info() is null outside a running test, so this may be called only from within
    // one.
    return "vg-test-" + std::to_string(getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

TEST(SingleInstanceTest, SecondInstanceSeesTheFirst)
{
    std::string key = UniqueKey();
    {
        SingleInstance first(key);
        EXPECT_FALSE(first.AnotherIsRunning());
        SingleInstance second(key);
        EXPECT_TRUE(second.AnotherIsRunning());
        // A different key counts as a different program, even while two instances with the first
        // key are alive.
        SingleInstance otherProgram(key + "-other");
        EXPECT_FALSE(otherProgram.AnotherIsRunning());
    }
    // Once the first has ended, a new start is the first again.
    SingleInstance later(key);
    EXPECT_FALSE(later.AnotherIsRunning());
}

TEST(SingleInstanceTest, SocketLeftByACrashDoesNotBlock)
{
    std::string key = UniqueKey();
    std::string path = SingleInstance::SocketPath(key);
    EXPECT_NE(path.find(std::to_string(getuid())), std::string::npos);
    // A socket file that nobody listens on, as a killed instance leaves it.
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is a fixed array and the copy below checks no bounds. The path must be strictly
    // shorter, so that one zero of the cleared structure remains as its end.
    ASSERT_LT(path.size(), sizeof(address.sun_path));
    std::copy(path.begin(), path.end(), address.sun_path);
    // bind() fails when the file already exists, so one left by an earlier run is removed first.
    unlink(path.c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    // Closing the descriptor does not remove the file, and the check that follows makes sure that
    // it is really there.
    close(fd);
    ASSERT_EQ(access(path.c_str(), F_OK), 0);

    SingleInstance first(key);
    EXPECT_FALSE(first.AnotherIsRunning());
    // It is not enough for the first to ignore the dead file: it must listen under that key
    // itself, or the second would not see it.
    SingleInstance second(key);
    EXPECT_TRUE(second.AnotherIsRunning());
}

TEST(ParseDecimalTest, ReadsPointNumbersOnly)
{
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // An empty optional marks a text that must be refused. Leading blanks are accepted, but not a
    // trailing blank or a leading tab. "0x10" is refused although strtod() would read it as 16.
    const std::vector<Case> cases = {
        {"10.5", 10.5}, {" 4.80", 4.8}, {"   20", 20.0}, {"-3", -3.0},     {"+2.25", 2.25},
        {".5", 0.5},    {"7.", 7.0},    {"1e3", 1000.0}, {"2.5E-1", 0.25}, {"10,5", {}},
        {"", {}},       {"   ", {}},    {"4.8 ", {}},    {"4.8cm", {}},    {".", {}},
        {"-", {}},      {"1e", {}},     {"1.2.3", {}},   {"0x10", {}},     {"\t5", {}},
    };
    for (const Case& c : cases) {
        std::optional<double> got = ParseDecimal(c.text);
        // Stops on a mismatch, so that where got has a value, *c.value has one too.
        ASSERT_EQ(got.has_value(), c.value.has_value()) << '"' << c.text << '"';
        if (got) {
            EXPECT_DOUBLE_EQ(*got, *c.value) << c.text;
        }
    }
}

TEST(FileFindTest, MasksAttributesAndStamps)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::string root = dir.path().toStdString();
    // The stream is a temporary that closes at the end of the statement, so the file has its full
    // size before the search.
    auto write = [&](const std::string& name, size_t size) {
        std::ofstream(root + "/" + name) << std::string(size, 'x');
    };
    write("Brief.TXT", 12);
    write("notiz.txt", 3);
    write("README", 5);
    write(".versteckt", 1);
    ASSERT_TRUE(QDir(dir.path()).mkdir("Unter"));

    auto names = [](const std::vector<FoundFile>& found) {
        std::vector<std::string> n;
        for (const FoundFile& f : found)
            n.push_back(f.name);
        return n;
    };
    // The mask ignores case, while the result is sorted with capitals first: "README" comes before
    // "notiz.txt" below.
    EXPECT_EQ(names(FileFind::Find(root + "/*.txt", FA_READONLY | FA_ARCHIVE)),
              (std::vector<std::string>{"Brief.TXT", "notiz.txt"}));
    // The mask *.* also takes names without a dot, such as "README". The folder and the hidden
    // file are left out with these attributes.
    EXPECT_EQ(names(FileFind::Find(root + "/*.*", 0x21)),
              (std::vector<std::string>{"Brief.TXT", "README", "notiz.txt"}));
    // 0x31 is 0x21 with the bit 0x10 added, and that brings in the folder together with "." and
    // "..".
    EXPECT_EQ(names(FileFind::Find(root + "/*.*", 0x31)),
              (std::vector<std::string>{".", "..", "Brief.TXT", "README", "Unter", "notiz.txt"}));
    // The three plain files and ".versteckt": a leading dot counts as hidden, and 0x27 includes
    // the hidden bit that 0x21 lacks.
    EXPECT_EQ(names(FileFind::Find(root + "/*.*", 0x27)).size(), 4u);
    EXPECT_EQ(names(FileFind::Find(root + "/n?tiz.*", 0x21)),
              std::vector<std::string>{"notiz.txt"});
    // A folder that does not exist gives an empty list.
    EXPECT_TRUE(FileFind::Find(root + "/nothing/*.*", 0x21).empty());

    std::vector<FoundFile> found = FileFind::Find(root + "/*.*", 0x31);
    for (const FoundFile& f : found) {
        if (f.name == "Unter") {
            EXPECT_EQ(f.attributes & FA_DIRECTORY, FA_DIRECTORY);
        }
        if (f.name == "Brief.TXT") {
            EXPECT_EQ(f.size, 12);
            EXPECT_EQ(f.attributes & FA_DIRECTORY, 0);
            // The year fills the top seven bits, counted from 1980, so shifting by 25 leaves it
            // alone.
            int year = 1980 + int(f.stamp >> 25);
            EXPECT_GE(year, 2020);
        }
    }
    // 5 March 1995, 13:45:30
    EXPECT_EQ(FileFind::PackStamp(1995, 3, 5, 13, 45, 30),
              (std::uint32_t((15 << 9) | (3 << 5) | 5) << 16) | ((13 << 11) | (45 << 5) | 15));
}

TEST(ClipboardTest, TextRoundTripInUtf8)
{
    // The umlaut and the Euro sign take several bytes each in UTF-8, and the line end must come
    // back as both of its characters.
    Clipboard::SetText("Grösse\r\n12 €");
    EXPECT_TRUE(Clipboard::HasText());
    EXPECT_EQ(Clipboard::GetText(), "Grösse\r\n12 €");
}

TEST(HelpTest, RequestsAreLoggedAndShowTheirTopic)
{
    TestSession session;
    Help::Index("vgnr.hlp");
    EXPECT_EQ(Help::ShownTopicTitle(), "Vignora Hilfe - Index");
    Help::Context("vgnr.hlp", 44);
    EXPECT_EQ(Help::ShownTopicTitle(), "Hilfe verwenden");
    Help::Context("vgnr.hlp", 12345); // unknown: the index
    EXPECT_EQ(Help::ShownTopicTitle(), "Vignora Hilfe - Index");
    Help::Quit("muster.hlp"); // another file: the viewer stays
    EXPECT_TRUE(Help::IsShown());
    Help::Quit("vgnr.hlp");
    EXPECT_FALSE(Help::IsShown());
    // A request is logged even if it changes nothing on the screen: one index, two contexts and
    // two quits make five, and the quit for the other file is number 3.
    ASSERT_EQ(session.HelpRequests().size(), 5u);
    EXPECT_EQ(session.HelpRequests()[1].kind, HelpRecord::Kind::Context);
    EXPECT_EQ(session.HelpRequests()[1].context, 44);
    EXPECT_EQ(session.HelpRequests()[3].file, "muster.hlp");
}

} // namespace
} // namespace vg
