#include "report/codepage.h"
#include "report/report.h"
#include "report/save.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/resource.h>
#include <unistd.h>

namespace korva {
namespace {

namespace fs = std::filesystem;

std::string contenuto(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class Save : public testing::Test {
protected:
    void SetUp() override {
        cartella_ = fs::temp_directory_path() /
                    ("korva-" + std::to_string(::getpid()) + "-" +
                     testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(cartella_);
        fs::create_directories(cartella_);
    }
    void TearDown() override {
        fs::permissions(cartella_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(cartella_);
    }
    std::string percorso(const char* nome = "relazione.txt") const {
        return (cartella_ / nome).string();
    }
    static std::string relazionePredefinita(std::int16_t direzione = 0) {
        CampiInMemoria campi(',');
        Stato stato;
        stato.direzione = direzione;
        scegliMotore(campi, stato, ',', [](const Avviso&) {});
        return stato.relazione;
    }

    fs::path cartella_;
};

TEST_F(Save, WritesTheDefaultReportByteForByte) {
    ASSERT_TRUE(salvaRelazione(relazionePredefinita(), percorso()).riuscito);
    EXPECT_EQ(contenuto(percorso()), contenuto(fs::path(KORVA_DATI) / "relazione_predefinita.txt"));
}

TEST_F(Save, BeforeTheFirstComputationWritesOneLineEnd) {
    ASSERT_TRUE(salvaRelazione("", percorso()).riuscito);
    EXPECT_EQ(contenuto(percorso()), "\r\n");
}

TEST_F(Save, ReplacesAnEarlierFileWhole) {
    ASSERT_TRUE(salvaRelazione(relazionePredefinita(), percorso()).riuscito);
    ASSERT_TRUE(salvaRelazione("breve\r\n", percorso()).riuscito);
    EXPECT_EQ(contenuto(percorso()), "breve\r\n\r\n");
}

TEST_F(Save, FailsOnAMissingFolderOrADirectoryAtThePath) {
    fs::create_directory(percorso("cartella"));
    for (const std::string& p : {percorso("manca/relazione.txt"), percorso("cartella")}) {
        SCOPED_TRACE(p);
        const Salvataggio s = salvaRelazione("x\r\n", p);
        EXPECT_FALSE(s.riuscito);
        EXPECT_FALSE(s.motivo.empty());
    }
    EXPECT_TRUE(fs::is_directory(percorso("cartella")));
}

TEST_F(Save, FailedWriteLeavesTheEarlierFileIntact) {
    ASSERT_TRUE(salvaRelazione("vecchia\r\n", percorso()).riuscito);
    // A file size limit makes the write itself fail, as a full disk does, also for root.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit prima{};
    getrlimit(RLIMIT_FSIZE, &prima);
    rlimit piccolo = prima;
    piccolo.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &piccolo), 0);
    const Salvataggio s = salvaRelazione(relazionePredefinita(), percorso());
    setrlimit(RLIMIT_FSIZE, &prima);
    EXPECT_FALSE(s.riuscito);
    EXPECT_EQ(contenuto(percorso()), "vecchia\r\n\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(cartella_), fs::directory_iterator()), 1)
        << "no temporary file left behind";
}

TEST_F(Save, ReadOnlyFolderFailsAndKeepsTheFile) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    ASSERT_TRUE(salvaRelazione("vecchia\r\n", percorso()).riuscito);
    fs::permissions(cartella_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(salvaRelazione("nuova\r\n", percorso()).riuscito);
    EXPECT_EQ(contenuto(percorso()), "vecchia\r\n\r\n");
}

TEST(CodePage, WritesWindows1252AndAQuestionMarkForTheRest) {
    const struct {
        const char* utf8;
        const char* byte;
    } casi[] = {
        {"Velocità", "Velocit\xE0"},
        {"€ 5", "\x80 5"},
        {"Ω", "?"},
        {"“x” — ž", "\x93x\x94 \x97 \x9E"},
        {"漢字", "??"},
        {"😀", "?"},
        {"\xE0\x80", "?"},
        {"a\xFFz", "a?z"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(inWindows1252(c.utf8), c.byte);
    }
}

TEST(ReportPath, IsRelazioneTxtInTheHomeFolder) {
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(fs::path(percorsoRelazione()), fs::path(home) / "relazione.txt");
}

} // namespace
} // namespace korva
