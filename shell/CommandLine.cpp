// Parsing of vignora's command line.
#include "shell/CommandLine.h"

namespace vg {

CommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    CommandLine result;
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        const bool isOption = !optionsEnded && arg.size() > 1 && arg[0] == '-';
        if (!isOption) {
            if (result.fileName.empty() && !arg.empty())
                result.fileName = arg;
            continue;
        }
        if (arg == "--")
            optionsEnded = true;
        else if (arg == "--no-splash")
            result.noSplash = true;
        else if (arg == "--print")
            result.print = true;
        else if (arg == "--help" || arg == "-h")
            result.help = true;
        else if (result.error.empty())
            result.error = "Unbekannte Option: " + arg;
    }
    return result;
}

std::string CommandLineUsage()
{
    return "Aufruf: vignora [Optionen] [ETIKETTE.efw]\n"
           "\n"
           "Vignora 1.5 entwirft und druckt Etiketten. Eine angegebene Etiketten-Datei\n"
           "wird beim Start geladen.\n"
           "\n"
           "Optionen:\n"
           "  --no-splash   ohne Startbild starten\n"
           "  --print       Etikette drucken (noch nicht verfügbar)\n"
           "  --help, -h    diese Hilfe anzeigen\n"
           "  --            Ende der Optionen; der nächste Parameter ist der Dateiname\n"
           "\n"
           "Die Einstellungen stehen in der Datei vgnr.ini im Verzeichnis, das beim Start\n"
           "aktuell ist.\n";
}

} // namespace vg
