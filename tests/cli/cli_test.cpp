#include "cli/cli.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace korva::cli {
namespace {

struct Uscite {
    Uscita stato;
    std::string out, err;
};

Uscite korvaCli(const std::vector<std::string>& argomenti, char separatoreUtente = ',') {
    std::ostringstream out, err;
    const Uscita stato = esegui(argomenti, separatoreUtente, out, err);
    return {stato, out.str(), err.str()};
}

constexpr const char* risultatiPredefiniti = "velocitàmot=3978,991\n"
                                             "coppianommot=0,670725\n"
                                             "coppiamaxmot=1,345725\n"
                                             "inerziamot=0,00022475\n"
                                             "copbilanc=0\n"
                                             "rappinerzie=4\n"
                                             "taccmax=0,4\n"
                                             "corsaacc=0,2\n"
                                             "gpig=0,0838\n"
                                             "tempotot=1,6\n";

TEST(KorvaCli, PrintsTheTenResultsInTheOrderTheyAreWritten) {
    const Uscite u = korvaCli({"--separatore=,"}, '.');
    EXPECT_EQ(u.stato, Uscita::completato);
    EXPECT_EQ(u.out, risultatiPredefiniti);
    EXPECT_EQ(u.err, "");
}

TEST(KorvaCli, TakesTheUsersSeparatorWhenNoneIsGiven) {
    const Uscite u = korvaCli({"velocità=61"}, '.');
    EXPECT_EQ(u.stato, Uscita::completato);
    EXPECT_NE(u.out.find("corsaacc=0.2067223\n"), std::string::npos);
    EXPECT_NE(u.out.find("tempotot=1.586994\n"), std::string::npos);
}

TEST(KorvaCli, ExitsWithThreeAndTheWarningWhenTheReducerIsTooWeak) {
    const Uscite u = korvaCli({"--sollevamento", "cmaxrid=50"});
    EXPECT_EQ(u.stato, Uscita::avviso);
    EXPECT_NE(u.out.find("coppiamaxmot=5,5395\n"), std::string::npos);
    EXPECT_EQ(u.err, "AVARIA AL RIDUTTORE\n"
                     "La coppia massima del riduttore è minore di quella richiesta !\n"
                     "Coppia massima richiesta al riduttore 55,395 Nm\n");
}

TEST(KorvaCli, PrintsOnlyTheResultsBeforeTheFailingStep) {
    const Uscite u = korvaCli({"velocità=0"});
    EXPECT_EQ(u.stato, Uscita::guasto);
    EXPECT_EQ(u.out, "velocitàmot=0\ncoppianommot=0,670725\ncoppiamaxmot=1,345725\n"
                     "inerziamot=0,00022475\ncopbilanc=0\nrappinerzie=4\ntaccmax=0\n"
                     "corsaacc=0\ngpig=0,0838\n");
    EXPECT_EQ(u.err, "Il campo «Velocità max» contiene «0», ma il calcolo divide per questo "
                     "valore. Scrivere un valore diverso da zero.\n");
}

TEST(KorvaCli, RejectsUnknownOptionsAndFieldsWithAUsageError) {
    for (const std::vector<std::string>& a : std::vector<std::vector<std::string>>{
             {"--verticale"}, {"velocita=60"}, {"massa"}, {"--separatore=;"}, {"=5"}}) {
        SCOPED_TRACE(a[0]);
        const Uscite u = korvaCli(a);
        EXPECT_EQ(u.stato, Uscita::uso);
        EXPECT_EQ(u.out, "");
        EXPECT_NE(u.err.find("uso: korva-cli"), std::string::npos);
    }
}

TEST(KorvaCli, HelpListsEveryFieldWithItsDefault) {
    const Uscite u = korvaCli({"--help", "--separatore=."});
    EXPECT_EQ(u.stato, Uscita::completato);
    for (const char* riga :
         {"  massa=150\n", "  attrito=0.05\n", "  velocità=60\n", "  inerziarid=0.000035\n",
          "  nomemot=Descrizione\n", "  tempotot=0\n"})
        EXPECT_NE(u.out.find(riga), std::string::npos) << riga;
}

TEST(KorvaCli, AcceptsTextsWithEqualsSignsAndBlanks) {
    const Uscite u = korvaCli({"--relazione", "titolo=Asse X = 2 m", "massa= 150"});
    EXPECT_EQ(u.stato, Uscita::completato);
    EXPECT_TRUE(u.out.starts_with("Relazione - Scelta del motore in funzione del carico e del "
                                  "riduttore\r\n\r\nAsse X = 2 m\r\n\r\n"));
    EXPECT_NE(u.out.find("Massa =  150 kg\r\n"), std::string::npos);
}

TEST(KorvaCli, PrintsTheReportInUtf8WithCrLfLineEnds) {
    std::ifstream in(KORVA_DATI "/relazione_predefinita.txt", std::ios::binary);
    std::string atteso(std::istreambuf_iterator<char>(in), {});
    atteso.resize(atteso.size() - 2); // the save adds the last CR LF
    for (std::size_t p; (p = atteso.find('\xE0')) != std::string::npos;)
        atteso.replace(p, 1, "à");
    const Uscite u = korvaCli({"--separatore=,", "--relazione"}, '.');
    EXPECT_EQ(u.stato, Uscita::completato);
    EXPECT_EQ(u.out, atteso);
}

TEST(KorvaCli, SavesTheSameBytesAsTheSaveCommand) {
    namespace fs = std::filesystem;
    const fs::path cartella = fs::temp_directory_path() / ("korva-cli-" + std::to_string(getpid()));
    fs::create_directories(cartella);
    const fs::path file = cartella / "r.txt";
    const Uscite u = korvaCli({"--separatore=,", "--salva=" + file.string()});
    EXPECT_EQ(u.stato, Uscita::completato);
    std::ifstream in(file, std::ios::binary),
        atteso(KORVA_DATI "/relazione_predefinita.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              std::string(std::istreambuf_iterator<char>(atteso), {}));

    const Uscite fallito = korvaCli({"--salva=" + (cartella / "manca" / "r.txt").string()});
    EXPECT_EQ(fallito.stato, Uscita::guasto);
    EXPECT_NE(fallito.err.find("Impossibile salvare"), std::string::npos);
    fs::remove_all(cartella);
}

} // namespace
} // namespace korva::cli
