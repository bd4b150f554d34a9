// Parsing of vignora's command line.
#include "shell/CommandLine.h"

namespace vg {

// Walks the arguments once and keeps going after an error, so the result holds what was recognised
// next to the first message. Rules that involve more than one option are tested after the loop,
// which lets --print stand before or after the options that depend on it.
CommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    CommandLine result;
    bool optionsEnded = false;
    auto fail = [&result](const std::string& error) {
        // Keeps the first message; the checks after the loop can fail as a consequence of an
        // earlier error and must not hide it.
        if (result.error.empty())
            result.error = error;
    };
    // The print options take the next parameter as their value ("--count 12" or "--count=12").
    struct ValueOption {
        const char* name;
        // A pointer to member, so that one branch below can store the value of whichever option
        // matched.
        std::string CommandLine::*value;
    };
    static const ValueOption valueOptions[] = {{"--count", &CommandLine::printCount},
                                               {"--first", &CommandLine::printFirst},
                                               {"--output", &CommandLine::printOutput},
                                               {"--printer", &CommandLine::printPrinter}};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is no option because of the length test, and after "--" nothing is.
        const bool isOption = !optionsEnded && arg.size() > 1 && arg[0] == '-';
        if (!isOption) {
            // An empty argument is skipped, so a later one can still become the file name.
            if (result.fileName.empty() && !arg.empty())
                result.fileName = arg;
            continue;
        }
        const ValueOption* option = nullptr;
        std::string value;
        bool hasValue = false;
        for (const ValueOption& o : valueOptions) {
            const std::string name = o.name;
            if (arg == name) {
                option = &o;
                if (i + 1 < args.size()) {
                    // The following argument is taken whatever it looks like, and the loop then
                    // skips it: "--first -3" stores "-3", which the range check in
                    // RunCommandLinePrint refuses later.
                    value = args[++i];
                    hasValue = true;
                }
            } else if (arg.rfind(name + "=", 0) == 0) {
                option = &o;
                // The "=" is part of the prefix that was matched, so "--counter" does not pass for
                // "--count". For "--count=12" the name has 7 characters and the text from position
                // 8 on is "12".
                value = arg.substr(name.size() + 1);
                hasValue = true;
            }
            if (option)
                break;
        }
        if (option) {
            // An empty value, as in "--count=", is refused because an empty field in the result
            // means that the option was not given.
            if (!hasValue || value.empty())
                fail(std::string("Die Option ") + option->name + " braucht einen Wert.");
            else
                result.*(option->value) = value;
        } else if (arg == "--")
            optionsEnded = true;
        else if (arg == "--no-splash")
            result.noSplash = true;
        else if (arg == "--print")
            result.print = true;
        else if (arg == "--help" || arg == "-h")
            result.help = true;
        else
            fail("Unbekannte Option: " + arg);
    }
    // Only presence matters here; whether the numbers make sense is decided by
    // RunCommandLinePrint.
    const bool printOptions = !result.printCount.empty() || !result.printFirst.empty() ||
                              !result.printOutput.empty() || !result.printPrinter.empty();
    if (printOptions && !result.print)
        fail("--count, --first, --output und --printer gelten nur mit --print.");
    if (!result.printOutput.empty() && !result.printPrinter.empty())
        fail("--output und --printer schließen sich aus.");
    if (result.print && !result.HasFile())
        fail("--print braucht den Namen einer Etiketten-Datei.");
    return result;
}

std::string CommandLineUsage()
{
    // The codes 10 to 15 and the upper limit 99 for --first are repeated by hand from
    // shell/CommandLinePrint.h and RunCommandLinePrint, so a change there needs one here too.
    return "Aufruf: vignora [Optionen] [ETIKETTE.efw]\n"
           "       vignora --print ETIKETTE.efw [--count N] [--first N]\n"
           "               [--output DATEI.pdf | --printer NAME]\n"
           "\n"
           "Vignora 1.5 entwirft und druckt Etiketten. Eine angegebene Etiketten-Datei\n"
           "wird beim Start geladen.\n"
           "\n"
           "Optionen:\n"
           "  --no-splash   ohne Startbild starten\n"
           "  --print       die Etikette ohne Fenster drucken und enden; braucht keine\n"
           "                Anzeige. Gedruckt wird mit der Seiteneinteilung der Etikette\n"
           "                (ohne eine: die Standard-Einstellung aus vgnr.ini), mit ihrer\n"
           "                dBase-Datei und ihrem Bild. Etikette und vgnr.ini bleiben\n"
           "                unverändert. Strg+C bricht ab; es bleibt keine Ausgabe zurück.\n"
           "  --count N     Anzahl Etiketten, 1 bis 32000 (ohne Angabe 1)\n"
           "  --first N     erste Etikette auf dem Bogen, 1 bis 99 (ohne Angabe 1)\n"
           "  --output DATEI.pdf\n"
           "                in eine PDF-Datei drucken (Drucker \"PDF-Datei\", A4)\n"
           "  --printer NAME\n"
           "                auf dieser Druckerwarteschlange drucken (ohne Angabe: der\n"
           "                Standarddrucker)\n"
           "  --help, -h    diese Hilfe anzeigen\n"
           "  --            Ende der Optionen; der nächste Parameter ist der Dateiname\n"
           "\n"
           "Die Einstellungen stehen in der Datei vgnr.ini im Verzeichnis, das beim Start\n"
           "aktuell ist.\n"
           "\n"
           "Rückgabewerte von --print: 0 gedruckt, 2 falscher Aufruf, 10 Etikette nicht\n"
           "lesbar, 11 dBase-Datei fehlt oder ist fehlerhaft, 12 Bild fehlt, 13 Drucker-\n"
           "Fehler, 14 falsche Eingaben, 15 abgebrochen.\n";
}

} // namespace vg
