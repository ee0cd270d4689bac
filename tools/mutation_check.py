#!/usr/bin/python3
"""Mutation check of the sizing steps: changes one rule of calc/sizing.cpp at a time, as a
maintainer might by mistake, in a copy of the sources, builds the copy, runs every test and prints
which tests caught the change.

    tools/mutation_check.py [--jobs=8] [--keep] [--without=REGEX] [NAME ...]

The copy is made once in a temporary folder (kept with --keep), configured with Ninja and built;
each mutant then edits the copy's calc/sizing.cpp, rebuilds and runs ctest, and the file is put
back. Without NAME every mutant runs; --without leaves the tests that REGEX matches out (ctest -E),
to see what the others catch. Exit status 0 when every mutant is caught and every
equivalent one passes; an equivalent mutant computes the same number on every input (the reason
is given with it), so no test can tell it apart and it is listed to show that it was considered.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

RADICE = Path(__file__).resolve().parent.parent
SORGENTE = "calc/sizing.cpp"

# name, what changes, [(text in sizing.cpp, its replacement), ...], reason when equivalent
MUTANTI = [
    ("15-valore", "step 15 uses the torque of step 6, not the text of coppiamaxmot",
     [("Completato passi(Esecuzione& e) {", "float coppiaCalcolata = 0;\nCompletato passi(Esecuzione& e) {"),
      ("e.scrivi(coppiamaxmot, coppia(e, forzamax));",
       "coppiaCalcolata = coppia(e, forzamax);\n    e.scrivi(coppiamaxmot, coppiaCalcolata);"),
      ("e.s(e.leggi(coppiamaxmot) * i)", "e.s(coppiaCalcolata * i)")]),
    ("2-mille-doppio", "step 2: 1000 × v in double",
     [("const float giri = e.s(e.s(1000 * v) * i);", "const double giri = e.d(e.d(1000.0 * v) * i);")]),
    ("3-accint-doppio", "step 3: m × aint in double",
     [("e.s(m * aint)", "e.d(static_cast<double>(m) * aint)")]),
    ("4-duemila-doppio", "step 4: 2000 × i in double",
     [("e.scrivi(coppianommot, coppia(e, forzanom));",
       "e.scrivi(coppianommot, e.s(e.singola(e.d(e.d(forzanom * e.leggi(dpignone)) / "
       "e.d(2000.0 * e.divisore(rapprid)))) / e.divisore(rendimento)));")]),
    ("5-amax-doppio", "step 5: m × amax in double",
     [("e.s(m * amax)", "e.d(static_cast<double>(m) * amax)")]),
    ("7-massa-doppio", "step 7: (m × d) × d in double",
     [("e.s(e.s(m * d) * d)", "e.d(e.d(static_cast<double>(m) * d) * d)")]),
    ("11-doppio", "step 11 in double: v / (amax × 60.0)",
     [("e.scrivi(taccmax, e.s(v / e.s(amax * 60)));",
       "e.scrivi(taccmax, e.singola(e.d(v / e.d(amax * 60.0))));")]),
    ("7-rapporto-singolo", "step 7: (4000000 × i) × i in single",
     [("e.d(e.d(4000000.0 * i) * i)", "e.s(e.s(4000000 * i) * i)")]),
    ("12-mezzo-singolo", "step 12: 0.5 as a single, the whole product in single",
     [("e.singola(e.d(e.d(e.d(0.5 * amax) * t) * t))", "e.s(e.s(e.s(0.5f * amax) * t) * t)")]),
    ("4-senza-arrotondamento", "step 4: the torque at the pinion not rounded before / eta",
     [("e.scrivi(coppianommot, coppia(e, forzanom));",
       "e.scrivi(coppianommot, e.singola(e.d(e.d(e.d(forzanom * e.leggi(dpignone)) / "
       "e.s(2000 * e.divisore(rapprid))) / e.divisore(rendimento))));")]),
    ("13-pi-corto", "step 13 with π = 3.1415",
     [("e.d(g * 3.141592)", "e.d(g * 3.1415)")]),
    ("14-raggruppato", "step 14 regrouped: ((L − 2s) / v) × 60 + 2t",
     [("e.s(e.s(e.s(e.s(l - e.s(2 * s)) * 60) / v) + e.s(2 * t))",
       "e.s(e.s(e.s(e.s(l - e.s(2 * s)) / v) * 60) + e.s(2 * t))")]),
    ("11-raggruppato", "step 11 regrouped: (v / amax) / 60",
     [("e.scrivi(taccmax, e.s(v / e.s(amax * 60)));", "e.scrivi(taccmax, e.s(e.s(v / amax) / 60));")]),
    ("2-raggruppato", "step 2 regrouped: 1000 × (v × i)",
     [("const float giri = e.s(e.s(1000 * v) * i);", "const float giri = e.s(1000 * e.s(v * i));")]),
    ("pi-scambiati", "3.1415 and 3.141592 swapped between steps 2 and 13",
     [("e.d(3.1415 * d)", "e.d(3.141592 * d)"), ("e.d(g * 3.141592)", "e.d(g * 3.1415)")]),
    ("2-pi-lungo", "step 2 with π = 3.141592",
     [("e.d(3.1415 * d)", "e.d(3.141592 * d)")]),
    ("3-g-cambiato", "step 3 with g = 9.8",
     [("e.d(fe + e.d(e.d(m * 9.81) * mu))", "e.d(fe + e.d(e.d(m * 9.8) * mu))")]),
    ("12-senza-rilettura", "step 12 uses the time of step 11, not the text of taccmax",
     [("e.passo(11, {", "float tempoCalcolato = 0;\n    e.passo(11, {"),
      ("e.scrivi(taccmax, e.s(v / e.s(amax * 60)));",
       "tempoCalcolato = e.s(v / e.s(amax * 60));\n        e.scrivi(taccmax, tempoCalcolato);"),
      ("const float amax = e.leggi(accmassima);\n        const float t = e.leggi(taccmax);",
       "const float amax = e.leggi(accmassima);\n        const float t = tempoCalcolato;")]),
    ("14-senza-rileggere-corsa", "step 14 uses the stroke of step 12, not the text of corsaacc",
     [("e.passo(12, {", "float corsaCalcolata = 0;\n    e.passo(12, {"),
      ("e.scrivi(corsaacc, e.singola(", "e.scrivi(corsaacc, corsaCalcolata = e.singola("),
      ("const float s = e.leggi(corsaacc);", "const float s = corsaCalcolata;")]),
    ("14-senza-rileggere-tempo", "step 14 uses the time of step 11, not the text of taccmax",
     [("e.passo(11, {", "float tempoCalcolato = 0;\n    e.passo(11, {"),
      ("e.scrivi(taccmax, e.s(v / e.s(amax * 60)));",
       "tempoCalcolato = e.s(v / e.s(amax * 60));\n        e.scrivi(taccmax, tempoCalcolato);"),
      ("const float v = e.divisore(velocità);\n        const float t = e.leggi(taccmax);",
       "const float v = e.divisore(velocità);\n        const float t = tempoCalcolato;")]),
    ("7-senza-arrotondamento", "step 7: inerziacar kept in double",
     [("float inerziacar = 0;", "double inerziacar = 0;"),
      ("inerziacar = e.singola(", "inerziacar = e.d(")]),
    ("12-senza-arrotondamento", "step 12: the double shown, seven digits of it, not rounded to single",
     [("Completato passi(Esecuzione& e) {",
       "std::string settecifre(double x, char separatore) {\n"
       "    char t[40];\n"
       "    std::snprintf(t, sizeof t, \"%.7g\", x);\n"
       "    std::string s = t;\n"
       "    for (char& c : s)\n"
       "        c = c == '.' ? separatore : c == 'e' ? 'E' : c;\n"
       "    return s;\n"
       "}\n"
       "Completato passi(Esecuzione& e) {"),
      ("e.scrivi(corsaacc, e.singola(e.d(e.d(e.d(0.5 * amax) * t) * t)));",
       "e.scriviTesto(corsaacc, settecifre(e.d(e.d(e.d(0.5 * amax) * t) * t), e.separatore()));"),
      ("Stato& stato() const { return stato_; }",
       "Stato& stato() const { return stato_; }\n    char separatore() const { return separatore_; }"),
      ("#include <cmath>", "#include <cmath>\n#include <cstdio>")]),
    ("8-quattro-doppio", "step 8 divides by 4.0",
     [("inerziacar) / 4))", "inerziacar) / 4.0))")],
     "a single over 4 is exact, or rounds once from the exact quotient when it is subnormal, "
     "the same single as the double quotient rounded"),
    ("13-ventunomila-singolo", "step 13 divides by 21600.0f",
     [("/ (60 * 360)", "/ 21600.0f")],
     "21600 is exact as a single and is widened exactly: the division is the same double one"),
    ("5-forza-esterna", "step 5 adds Fe",
     [("forzamax = e.d(e.d(e.d(m * 9.81) * mu) + e.s(m * amax));",
       "forzamax = e.d(e.leggi(forzaest) + e.d(e.d(e.d(m * 9.81) * mu) + e.s(m * amax)));")]),
    ("9-direzione", "step 9 tests direzione instead of attritoeff",
     [("if (mu == 1)", "if (stato.direzione == 1)")]),
    ("15-non-stretto", "step 15 warns also when the required torque equals cmaxrid",
     [("coppiarichiesta > e.leggi(cmaxrid)", "coppiarichiesta >= e.leggi(cmaxrid)")]),
    ("15-doppio", "step 15: c × i in double",
     [("const float coppiarichiesta = e.s(e.leggi(coppiamaxmot) * i);",
       "const double coppiarichiesta = e.d(static_cast<double>(e.leggi(coppiamaxmot)) * i);"),
      ("return Avviso{coppiarichiesta};", "return Avviso{static_cast<float>(coppiarichiesta)};")]),
    ("15-sopra-uno", "step 15 checks only ratios above 1",
     [("if (i == 1)\n            return Completato{};", "if (i <= 1)\n            return Completato{};")]),
    ("15-sempre", "step 15 checks a ratio of 1 too",
     [("if (i == 1)\n            return Completato{};", "")]),
    ("1-attrito-letto", "step 1 reads attrito when lifting too",
     [("stato.attritoeff = stato.direzione == 0 ? e.leggi(attrito) : 1.0f;",
       "const float letto = e.leggi(attrito);\n    stato.attritoeff = stato.direzione == 0 ? letto : 1.0f;")]),
    ("2-rapporto-doppio", "step 2: the product by i in double",
     [("const float giri = e.s(e.s(1000 * v) * i);",
       "const double giri = e.d(e.s(1000 * v) * static_cast<double>(i));")]),
    ("2-circonferenza-singola", "step 2: the circumference in single (3.1415f)",
     [("const double circonferenza = e.d(3.1415 * d);", "const double circonferenza = e.s(3.1415f * d);")]),
    ("3-peso-singolo", "step 3 with 9.81f: the force in single",
     [("forzanom = e.d(e.d(fe + e.d(e.d(m * 9.81) * mu)) + e.s(m * aint));",
       "forzanom = e.s(e.s(fe + e.s(e.s(m * 9.81f) * mu)) + e.s(m * aint));")]),
    ("3-singola", "step 3: forzanom rounded to single",
     [("forzanom = e.d(e.d(fe", "forzanom = e.singola(e.d(fe")]),
    ("5-peso-singolo", "step 5 with 9.81f: the force in single",
     [("forzamax = e.d(e.d(e.d(m * 9.81) * mu) + e.s(m * amax));",
       "forzamax = e.s(e.s(e.s(m * 9.81f) * mu) + e.s(m * amax));")]),
    ("5-singola", "step 5: forzamax rounded to single",
     [("forzamax = e.d(e.d(e.d(m", "forzamax = e.singola(e.d(e.d(m")]),
    ("6-duemila-doppio", "step 6: 2000 × i in double",
     [("e.scrivi(coppiamaxmot, coppia(e, forzamax));",
       "e.scrivi(coppiamaxmot, e.s(e.singola(e.d(e.d(forzamax * e.leggi(dpignone)) / "
       "e.d(2000.0 * e.divisore(rapprid)))) / e.divisore(rendimento)));")]),
    ("6-senza-arrotondamento", "step 6: the torque at the pinion not rounded before / eta",
     [("e.scrivi(coppiamaxmot, coppia(e, forzamax));",
       "e.scrivi(coppiamaxmot, e.singola(e.d(e.d(e.d(forzamax * e.leggi(dpignone)) / "
       "e.s(2000 * e.divisore(rapprid))) / e.divisore(rendimento))));")]),
    ("7-raggruppato", "step 7 regrouped: m × (d × d)",
     [("e.s(e.s(m * d) * d)", "e.s(m * e.s(d * d))")]),
    ("9-duemila-doppio", "step 9: 2000 × i in double",
     [("e.scrivi(copbilanc, coppia(e, e.d(e.leggi(massa) * 9.81)));",
       "e.scrivi(copbilanc, e.s(e.singola(e.d(e.d(e.d(e.leggi(massa) * 9.81) * e.leggi(dpignone)) / "
       "e.d(2000.0 * e.divisore(rapprid)))) / e.divisore(rendimento)));")]),
    ("9-senza-arrotondamento", "step 9: the torque at the pinion not rounded before / eta",
     [("e.scrivi(copbilanc, coppia(e, e.d(e.leggi(massa) * 9.81)));",
       "e.scrivi(copbilanc, e.singola(e.d(e.d(e.d(e.d(e.leggi(massa) * 9.81) * e.leggi(dpignone)) / "
       "e.s(2000 * e.divisore(rapprid))) / e.divisore(rendimento))));")]),
    ("9-peso-singolo", "step 9 with 9.81f",
     [("coppia(e, e.d(e.leggi(massa) * 9.81))", "coppia(e, e.s(e.leggi(massa) * 9.81f))")]),
    ("13-singolo", "step 13 divides in single",
     [("e.scriviGiuoco(gpig, e.d(e.d(e.d(g * 3.141592) * d) / (60 * 360)));",
       "e.scriviGiuoco(gpig, e.s(e.singola(e.d(e.d(g * 3.141592) * d)) / (60 * 360)));")]),
    ("14-due-doppio", "step 14: 2 × s in double, the rest of the step in double",
     [("e.scrivi(tempotot, e.s(e.s(e.s(e.s(l - e.s(2 * s)) * 60) / v) + e.s(2 * t)));",
       "e.scrivi(tempotot, e.singola(e.d(e.d(e.d(e.d(l - e.d(2.0 * s)) * 60) / v) + e.s(2 * t))));")]),
]


def esegui(comando, cartella, **opzioni):
    return subprocess.run(comando, cwd=cartella, capture_output=True, text=True, **opzioni)


def prepara(copia, jobs):
    elenco = esegui(["git", "ls-files", "-co", "--exclude-standard", "-z"], RADICE).stdout
    for nome in filter(None, elenco.split("\0")):
        origine = RADICE / nome
        if origine.is_file():
            (copia / nome).parent.mkdir(parents=True, exist_ok=True)
            shutil.copy2(origine, copia / nome)
    configura = esegui(["cmake", "-S", ".", "-B", "build", "-G", "Ninja", "-DKORVA_BENCH=OFF"], copia)
    costruisci = esegui(["cmake", "--build", "build", "--parallel", str(jobs)], copia)
    if configura.returncode or costruisci.returncode:
        sys.exit(configura.stderr + costruisci.stdout + costruisci.stderr)


def prova(copia, jobs, modifiche, esclusi=()):
    """The failing tests with the edits applied, or None when the copy does not build."""
    file = copia / SORGENTE
    originale = file.read_text(encoding="utf-8")
    testo = originale
    for vecchio, nuovo in modifiche:
        if testo.count(vecchio) != 1:
            file.write_text(originale, encoding="utf-8")
            raise SystemExit(f"{SORGENTE}: {vecchio!r} occurs {testo.count(vecchio)} times")
        testo = testo.replace(vecchio, nuovo)
    try:
        file.write_text(testo, encoding="utf-8")
        if esegui(["cmake", "--build", "build", "--parallel", str(jobs)], copia).returncode:
            return None
        ctest = esegui(["ctest", "--test-dir", "build", "--parallel", str(jobs), *esclusi], copia,
                       env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        return re.findall(r"^\s*\d+ - (\S+) \(", ctest.stdout, re.MULTILINE)
    finally:
        file.write_text(originale, encoding="utf-8")


def main(argomenti):
    jobs = next((int(a.split("=")[1]) for a in argomenti if a.startswith("--jobs=")), 8)
    tieni = "--keep" in argomenti
    esclusi = [x for a in argomenti if a.startswith("--without=") for x in ("-E", a.split("=", 1)[1])]
    scelti = [a for a in argomenti if not a.startswith("--")]
    mutanti = [m for m in MUTANTI if not scelti or m[0] in scelti]
    copia = Path(tempfile.mkdtemp(prefix="korva-mutanti-"))
    esito = 0
    try:
        prepara(copia, jobs)
        if prova(copia, jobs, [], esclusi) != []:
            sys.exit("the tests fail without any mutant")
        larghezza = max(len(m[0]) for m in mutanti)
        print(f"{'mutant':{larghezza}}  caught by")
        for nome, cosa, modifiche, *equivalente in mutanti:
            falliti = prova(copia, jobs, modifiche, esclusi)
            if falliti is None:
                risultato, esito = "does not build", 1
            elif equivalente:
                risultato = f"equivalent, passes: {equivalente[0]}" if not falliti else \
                    "equivalent but caught?! " + ", ".join(falliti)
                esito |= bool(falliti)
            elif falliti:
                risultato = ", ".join(falliti[:3]) + (f" and {len(falliti) - 3} more"
                                                      if len(falliti) > 3 else "")
            else:
                risultato, esito = "NOT CAUGHT", 1
            print(f"{nome:{larghezza}}  {risultato}\n{'':{larghezza}}    ({cosa})", flush=True)
    finally:
        if tieni:
            print(f"copy kept in {copia}")
        else:
            shutil.rmtree(copia)
    return esito


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
