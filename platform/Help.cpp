// The help viewer: a window showing the topics of a help file, kept in resources/help as
// text ("@topic NUMBER Title" starts a topic; number 0 is the index).
#include "platform/Help.h"

#include "platform/Resources.h"
#include "platform/TestState.h"
#include "platform/WindowImpl.h"

#include <QTextBrowser>

#include <map>
#include <sstream>

namespace vg {

namespace {

// Answers help requests by logging them for a running test session, reading the help file's topics
// and showing one in a single shared window. Every request reads the topics afresh; only the
// Viewer state lasts between calls. That state holds the file and topic title apart from the
// window, so queries also work under a test session, where no window is created.
struct Topic {
    std::string title;
    std::string body;
};

struct Viewer {
    // Becomes null by itself when the window is deleted, which WA_DeleteOnClose does on closing;
    // the next request then creates a new one.
    QPointer<QTextBrowser> window;
    std::string file;
    std::string title;
};

Viewer& TheViewer()
{
    static Viewer viewer;
    return viewer;
}

// Reduces a path to the bare lower-case name, so "C:\HELP\VGNR.HLP" gives "vgnr". Without a
// separator find_last_of returns npos, and the + 1 wraps it to 0, keeping the whole name.
std::string Stem(const std::string& helpFile)
{
    std::string name = helpFile.substr(helpFile.find_last_of("/\\") + 1);
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name.substr(0, name.find('.'));
}

std::map<int, Topic> ReadTopics(const std::string& helpFile)
{
    std::map<int, Topic> topics;
    std::optional<std::string> text = ReadResource("help/" + Stem(helpFile) + ".txt");
    if (!text)
        return topics;
    std::istringstream in(*text);
    std::string line;
    // Points into the map, which is fine while topics are added because std::map never moves its
    // elements. It is null before the first "@topic " line, and text up to there is dropped.
    Topic* current = nullptr;
    while (std::getline(in, line)) {
        if (line.rfind("@topic ", 0) == 0) {
            std::istringstream words(line.substr(7));
            int number = 0;
            words >> number;
            std::string title;
            std::getline(words >> std::ws, title);
            // A number that occurs twice reuses its entry: the later title replaces the earlier
            // one and the body text is appended.
            current = &topics[number];
            current->title = title;
        } else if (current) {
            current->body += line + "\n";
        }
    }
    return topics;
}

void Record(HelpRecord::Kind kind, const std::string& file, int context)
{
    if (TestSession* session = TestSession::Current())
        session->Internal().help.push_back({kind, file, context});
}

void ShowTopic(const std::string& helpFile, int context)
{
    Viewer& viewer = TheViewer();
    std::map<int, Topic> topics = ReadTopics(helpFile);
    auto it = topics.find(context);
    // An unknown context falls back to the index, and a file without an index to a notice titled
    // with the file name.
    if (it == topics.end())
        it = topics.find(0);
    Topic topic = it != topics.end()
                      ? it->second
                      : Topic{helpFile, "Zu dieser Hilfe-Datei gibt es keine Themen."};
    // Set before the test session returns, so IsShown and ShownTopicTitle answer there too.
    viewer.file = Stem(helpFile);
    viewer.title = topic.title;
    if (TestSession::Current())
        return; // tests see the request in the log; no window is shown
    if (!viewer.window) {
        viewer.window = new QTextBrowser();
        viewer.window->setAttribute(Qt::WA_DeleteOnClose);
        viewer.window->resize(520, 420);
    }
    viewer.window->setWindowTitle(ToQ(topic.title) + QStringLiteral(" - ") + ToQ(helpFile));
    viewer.window->setPlainText(ToQ(topic.title + "\n\n" + topic.body));
    viewer.window->show();
    viewer.window->raise();
}

} // namespace

void Help::Index(const std::string& helpFile)
{
    Record(HelpRecord::Kind::Index, helpFile, 0);
    ShowTopic(helpFile, 0);
}

void Help::Context(const std::string& helpFile, int context)
{
    Record(HelpRecord::Kind::Context, helpFile, context);
    ShowTopic(helpFile, context);
}

void Help::Quit(const std::string& helpFile)
{
    Record(HelpRecord::Kind::Quit, helpFile, 0);
    Viewer& viewer = TheViewer();
    // Compares stems, so path, case and extension do not matter, and quitting one help file leaves
    // another's topic on display.
    if (viewer.file != Stem(helpFile))
        return;
    // The window may be gone already if the user closed it, yet the file and title still have to
    // be cleared.
    if (viewer.window)
        viewer.window->close();
    viewer.file.clear();
    viewer.title.clear();
}

bool Help::IsShown()
{
    return !TheViewer().file.empty();
}

std::string Help::ShownTopicTitle()
{
    return TheViewer().title;
}

} // namespace vg
