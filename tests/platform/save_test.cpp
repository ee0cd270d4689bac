#include "tests/platform/save_fixture.h"

namespace korva {
namespace {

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

} // namespace
} // namespace korva
