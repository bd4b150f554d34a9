// Writes the demo files into the demo folder (or the folder given): the address file
// demo.dbf, with its umlauts in the DOS character set as dBase stores them, and the address
// label demo.efw that is merged with it.
#include "common/Cp1252.h"
#include "document/LabelFile.h"
#include "tests/support/DbfWriter.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Address {
    const char* anrede;
    const char* vorname;
    const char* name;
    const char* strasse;
    const char* plz;
    const char* ort;
    const char* geburtstag; // YYYYMMDD
    int kundennr;
    const char* umsatz;
};

// Customer numbers run without a gap from 1001 to 1032, in step with the number series of the
// label. Postcodes are text, so that "01067" keeps its leading zero.
const Address addresses[] = {
    {"Herr", "Jürgen", "Müller", "Hauptstraße 12", "20095", "Hamburg", "19560314", 1001, "1250.00"},
    {"Frau", "Käthe", "Schröder", "Gartenweg 3", "80331", "München", "19620722", 1002, "318.50"},
    {"Herr", "Björn", "Weiß", "Am Mühlbach 7", "50667", "Köln", "19711105", 1003, "87.90"},
    {"Frau", "Ursula", "Schäfer", "Lindenallee 44", "60311", "Frankfurt", "19480930", 1004,
     "4020.10"},
    {"Herr", "Günter", "Hoffmann", "Bahnhofstraße 1", "70173", "Stuttgart", "19530201", 1005,
     "640.00"},
    {"Frau", "Monika", "Koch", "Schloßplatz 9", "01067", "Dresden", "19690418", 1006, "99.99"},
    {"Herr", "Klaus", "Becker", "Rosenstraße 21", "04109", "Leipzig", "19600611", 1007, "0.00"},
    {"Frau", "Renate", "Wagner", "Kirchgasse 5", "90402", "Nürnberg", "19571224", 1008, "1500.75"},
    {"Herr", "Dieter", "Schulz", "Königsallee 60", "40212", "Düsseldorf", "19441008", 1009,
     "275.40"},
    {"Frau", "Gisela", "Bauer", "Uferstraße 17", "28195", "Bremen", "19660303", 1010, "812.00"},
    {"Herr", "Wolfgang", "Richter", "Marktplatz 2", "30159", "Hannover", "19510719", 1011, "56.30"},
    {"Frau", "Brigitte", "Klein", "Wiesenweg 8", "44135", "Dortmund", "19730127", 1012, "1999.00"},
    {"Herr", "Hans-Jörg", "Wolf", "Tannenstraße 33", "45127", "Essen", "19650912", 1013, "430.25"},
    {"Frau", "Ingrid", "Schröter", "Mühlenstraße 4", "24103", "Kiel", "19590505", 1014, "120.00"},
    {"Herr", "Peter", "Neumann", "Grüner Weg 11", "69117", "Heidelberg", "19680830", 1015,
     "3300.00"},
    {"Frau", "Sabine", "Schwarz", "Blumenstraße 26", "79098", "Freiburg", "19750614", 1016,
     "74.60"},
    {"Herr", "Jörg", "Zimmermann", "Försterweg 2", "99084", "Erfurt", "19631121", 1017, "905.00"},
    {"Frau", "Hildegard", "Braun", "Am Hafen 15", "18055", "Rostock", "19420316", 1018, "15.00"},
    {"Herr", "Uwe", "Krüger", "Lange Straße 48", "26122", "Oldenburg", "19700209", 1019, "2210.40"},
    {"Frau", "Erika", "Hofmann", "Talstraße 6", "66111", "Saarbrücken", "19550428", 1020, "66.00"},
    {"Herr", "Rüdiger", "Hartmann", "Eichenweg 19", "34117", "Kassel", "19610801", 1021, "780.80"},
    {"Frau", "Anneliese", "Lange", "Schillerstraße 30", "39104", "Magdeburg", "19470113", 1022,
     "149.90"},
    {"Herr", "Matthias", "Schmitt", "Goethestraße 14", "55116", "Mainz", "19721007", 1023,
     "560.00"},
    {"Frau", "Dörte", "Werner", "Deichstraße 1", "25980", "Sylt", "19670525", 1024, "1020.00"},
    {"Herr", "Heinz", "Krause", "Fährstraße 3", "23552", "Lübeck", "19490917", 1025, "33.30"},
    {"Frau", "Christa", "Meier", "Am Anger 10", "37073", "Göttingen", "19580602", 1026, "412.70"},
    {"Herr", "Stefan", "Lehmann", "Burgstraße 22", "93047", "Regensburg", "19741230", 1027, "0.50"},
    {"Frau", "Helga", "Köhler", "Äußere Laufer Gasse 8", "90403", "Nürnberg", "19521111", 1028,
     "2875.00"},
    {"Herr", "Werner", "Schmid", "Seestraße 5", "78462", "Konstanz", "19600229", 1029, "190.00"},
    {"Frau", "Ute", "Öztürk", "Übersee-Ring 12", "28217", "Bremen", "19761019", 1030, "640.40"},
    {"Herr", "Manfred", "Vogel", "Postweg 7", "48143", "Münster", "19541203", 1031, "88.00"},
    {"Frau", "Elke", "Jäger", "Waldstraße 40", "76133", "Karlsruhe", "19690707", 1032, "1234.56"},
};

// UTF-8 to the bytes a DOS program stores: code page 1252, with the seven German letters that
// the data file access converts put back to their DOS values.
std::string ToDos(const char* utf8)
{
    // Going through code page 1252 first leaves one byte per letter, so the field widths count
    // letters: "Müller" is 7 bytes in UTF-8 but 6 here. "Öztürk" ends up as 99 7A 74 81 72 6B.
    std::string text = vg::Cp1252::FromUtf8Lossy(utf8);
    for (char& c : text) {
        // Where char is signed, 0xFC would arrive as -4 and match no case; the cast prevents that.
        switch (static_cast<unsigned char>(c)) {
        case 0xFC:
            c = '\x81';
            break;
        case 0xE4:
            c = '\x84';
            break;
        case 0xC4:
            c = '\x8E';
            break;
        case 0xF6:
            c = '\x94';
            break;
        case 0xD6:
            c = '\x99';
            break;
        case 0xDC:
            c = '\x9A';
            break;
        case 0xDF:
            c = '\xE1';
            break;
        // ASCII is the same in both sets. Another accented letter, such as é, would keep its 1252
        // value, so an address that needs one also needs a case here.
        default:
            break;
        }
    }
    return text;
}

} // namespace

// The demo address file: Anrede, Vorname, Name, Strasse, PLZ, Ort, Geburtstag, Kundennr and
// Umsatz of a few dozen customers.
bool WriteDemoDbf(const std::filesystem::path& path)
{
    vg::DbfWriter w;
    // The order of the fields is the order of the values passed to Record below. GEBURTSTAG uses
    // all 10 characters a column name may have.
    w.Field("ANREDE", 'C', 5)
        .Field("VORNAME", 'C', 15)
        .Field("NAME", 'C', 20)
        .Field("STRASSE", 'C', 30)
        .Field("PLZ", 'C', 5)
        .Field("ORT", 'C', 25)
        .Field("GEBURTSTAG", 'D', 8)
        .Field("KUNDENNR", 'N', 6)
        .Field("UMSATZ", 'N', 10, 2);
    for (const Address& a : addresses)
        w.Record({ToDos(a.anrede), ToDos(a.vorname), ToDos(a.name), ToDos(a.strasse), a.plz,
                  ToDos(a.ort), a.geburtstag, std::to_string(a.kundennr), a.umsatz});
    // With 32 records of 125 bytes, a header of 321 and the end marker, the file has 4322 bytes.
    return w.WriteTo(path);
}

// The mail-merge label: 8.9 x 3.6 cm in a navy rounded frame, the address in Arial and a
// customer number counted by series 1 in red Courier New. The data file is named relative to
// the label's folder, so the pair works wherever the folder lies.
bool WriteDemoLabel(const std::filesystem::path& path)
{
    vg::LabelDocument label;
    label.widthCm = vg::Real6::FromDouble(8.9);
    label.lengthCm = vg::Real6::FromDouble(3.6);
    label.borderStyle = 3;
    label.borderColour = 10;

    struct Line {
        const char* text;
        const char* face;
        std::uint8_t pitchAndFamily, size, bold, italic, alignment, colour;
    };
    // The initialisers are positional and follow the member order of Line. The escape \xA3 puts
    // exactly one byte into the text, whatever the encoding of this source file.
    const Line lines[] = {
        {"<<ANREDE>>", "Arial", 34, 14, 0, 1, 1, 10},
        {"<<VORNAME>><<NAME>>", "Arial", 34, 18, 1, 0, 1, 0},
        {"<<STRASSE>>", "Arial", 34, 17, 0, 0, 1, 0},
        {"<<PLZ>><<ORT>>", "Arial", 34, 18, 1, 0, 1, 0},
        {"Kunde Nr. \xA3", "Courier New", 49, 14, 0, 0, 3, 1},
    };
    // Lines are numbered from 1, hence the <=. Each line gets a font here, also those left without
    // text; the loop below then overrides the ones in use.
    for (int i = 1; i <= vg::maxLines; ++i) {
        vg::LineStyle& style = label.line(i).style;
        style.faceName = "Arial";
        style.pitchAndFamily = 34;
    }
    int n = 0;
    for (const Line& l : lines) {
        vg::LabelLine& line = label.line(++n);
        line.text.Assign(l.text);
        line.style.faceName = l.face;
        line.style.pitchAndFamily = l.pitchAndFamily;
        line.style.fontSize = l.size;
        line.style.bold = l.bold;
        line.style.italic = l.italic;
        line.style.alignment = l.alignment;
        line.style.colour = l.colour;
    }
    label.lineCount = static_cast<std::int16_t>(n);

    vg::NumberSeries& series = label.numberSeries[0];
    // Start and step give 1001, 1002 and so on, so the nth number equals KUNDENNR of the nth
    // record. The end at 9999 lies far beyond the 1032 that the table needs.
    series.start = vg::Real6::FromDouble(1001);
    series.step = vg::Real6::FromDouble(1);
    series.end = vg::Real6::FromDouble(9999);
    series.digits = 100;
    series.decimals = 0;
    // Counted from 1, this is the "Kunde Nr." entry of the list above; adding or moving lines
    // before it means changing this number too.
    series.line = 5;

    label.dataFileLinked = true;
    // Has to stay the file name that main gives the table.
    label.dataFileName.Assign("demo.dbf");

    // The name is plain text: the settings below do not follow from it, so changing the layout
    // means changing both.
    label.printSetting.name.Assign("Demo 2 x 7");
    label.printSetting.rows = 2;
    label.printSetting.printColours = 1;
    label.printSetting.rowSpacingCm = vg::Real6::FromDouble(0.5);
    label.printSetting.topMarginCm = vg::Real6::FromDouble(1.5);
    label.printSetting.leftMarginCm = vg::Real6::FromDouble(1.0);
    label.printSetting.labelSpacingCm = vg::Real6::FromDouble(0.3);

    // An empty result from Write counts as success, which gives both writers the same
    // true-or-false answer.
    return vg::LabelFile::Write(path, label).empty();
}

int main(int argc, char** argv)
{
    // Without an argument, "demo" is taken relative to the current working directory.
    const std::filesystem::path folder = argc > 1 ? argv[1] : "demo";
    std::error_code error;
    // This overload reports through the error code instead of throwing, and a folder that already
    // exists is no error. If the folder cannot be made, opening the table in it fails next and
    // ends the run with the message below.
    std::filesystem::create_directories(folder, error);
    const auto dbf = folder / "demo.dbf";
    if (!WriteDemoDbf(dbf)) {
        std::fprintf(stderr, "makedemo: cannot write %s\n", dbf.c_str());
        return 1;
    }
    // Paths go to standard output only after their file was written, while errors go to standard
    // error, so the output can be read as a list of results.
    std::printf("%s\n", dbf.c_str());
    const auto efw = folder / "demo.efw";
    // When this step fails, the table written before it stays in the folder.
    if (!WriteDemoLabel(efw)) {
        std::fprintf(stderr, "makedemo: cannot write %s\n", efw.c_str());
        return 1;
    }
    std::printf("%s\n", efw.c_str());
    return 0;
}
