"""An independent model of the compute command behind "Scegli il Motore", steps 1 to 15.

Written from the steps' formulas, not from calc/: every value is a numpy float32 (single) or
float64 (double) and every operation follows the rules of the fields: single op single is single,
an operation with a double operand is double (the single one widened exactly), an integer constant
takes the precision of the other operand, and singola() rounds a double to the nearest single,
ties to even. Field texts are read and written exactly as the window does: the reading conversion
rounds the decimal number correctly to the nearest single, the display form shows seven significant
digits, the backlash form four decimal places.

generate.py uses it to write golden.csv; it needs /usr/bin/python3 with Debian's python3-numpy.
"""

import re
from decimal import ROUND_HALF_EVEN, Decimal, localcontext
from fractions import Fraction

import numpy as np

SINGOLA, DOPPIA = np.float32, np.float64
FLT_MAX = float(np.finfo(np.float32).max)

INGRESSI = ("massa", "forzaest", "attrito", "velocità", "accmassima", "accint", "corsa",
            "rendimento", "rapprid", "giuocorid", "cmaxrid", "inerziarid", "dpignone")

# Each result with the step that writes it.
RISULTATI = {"velocitàmot": 2, "coppianommot": 4, "coppiamaxmot": 6, "inerziamot": 8,
             "copbilanc": 9, "rappinerzie": 10, "taccmax": 11, "corsaacc": 12, "gpig": 13,
             "tempotot": 14}

PREDEFINITI = {"massa": "150", "forzaest": "0", "attrito": "0,05", "velocità": "60",
               "accmassima": "2,5", "accint": "1", "corsa": "1,2", "rendimento": "0,8",
               "rapprid": "10", "giuocorid": "12", "cmaxrid": "70", "inerziarid": "0,000035",
               "dpignone": "48"}

# The inputs each step's value comes from, in the order its formula reads them (through forzanom,
# forzamax, inerziacar and the results read back); the first one is the field to correct when a
# value of the step falls beyond the single range. attrito counts only for horizontal motion.
FONTI = {
    2: ("velocità", "rapprid", "dpignone"),
    3: ("forzaest", "massa", "attrito", "accint"),
    4: ("forzaest", "massa", "attrito", "accint", "dpignone", "rapprid", "rendimento"),
    5: ("massa", "attrito", "accmassima"),
    6: ("massa", "attrito", "accmassima", "dpignone", "rapprid", "rendimento"),
    7: ("massa", "dpignone", "rapprid"),
    8: ("inerziarid", "massa", "dpignone", "rapprid"),
    9: ("massa", "dpignone", "rapprid", "rendimento"),
    11: ("velocità", "accmassima"),
    12: ("accmassima", "velocità"),
    13: ("giuocorid", "dpignone"),
    14: ("corsa", "accmassima", "velocità"),
    15: ("massa", "attrito", "accmassima", "dpignone", "rapprid", "rendimento"),
}


class Guasto(Exception):
    """The run stops at passo: difetto is vuoto, nonnumero, fuoriintervallo, divisorezero or
    risultatofuori, campo the field to correct."""

    def __init__(self, passo, difetto, campo):
        super().__init__(f"passo {passo}: {difetto} in {campo}")
        self.passo, self.difetto, self.campo = passo, difetto, campo


class _Fuori(Exception):
    pass


class _DivisoreZero(Exception):
    def __init__(self, campo):
        super().__init__(campo)
        self.campo = campo


class Numero:
    """A single or double value within the single range, with the input fields it comes from."""

    def __init__(self, valore, origini=()):
        if not np.isfinite(valore) or abs(float(valore)) > FLT_MAX:
            raise _Fuori()
        self.valore, self.origini = valore, tuple(origini)

    def _con(self, altro, operazione):
        if isinstance(altro, Numero):
            a, b, origini = self.valore, altro.valore, self.origini + altro.origini
        elif isinstance(altro, int):
            a, b, origini = self.valore, type(self.valore)(altro), self.origini
            assert int(b) == altro, "an integer constant is exact"
        else:
            a, b, origini = self.valore, DOPPIA(altro), self.origini
        if DOPPIA in (type(a), type(b)):
            a, b = DOPPIA(a), DOPPIA(b)
        with np.errstate(all="ignore"):
            return Numero(operazione(a, b), origini)

    def __add__(self, b): return self._con(b, lambda x, y: x + y)
    def __radd__(self, a): return self._con(a, lambda x, y: y + x)
    def __sub__(self, b): return self._con(b, lambda x, y: x - y)
    def __rsub__(self, a): return self._con(a, lambda x, y: y - x)
    def __mul__(self, b): return self._con(b, lambda x, y: x * y)
    def __rmul__(self, a): return self._con(a, lambda x, y: y * x)

    def __truediv__(self, b):
        if isinstance(b, Numero) and b.valore == 0:
            raise _DivisoreZero(b.origini[0])
        return self._con(b, lambda x, y: x / y)

    def __rtruediv__(self, a):
        if self.valore == 0:
            raise _DivisoreZero(self.origini[0])
        return self._con(a, lambda x, y: y / x)


def singola(x):
    """A double rounded to the nearest single, ties to even."""
    return Numero(SINGOLA(x.valore), x.origini)


def doppia(k):
    """An integer constant that enters a double operation."""
    return Numero(DOPPIA(k))


# Reading conversion.

def _piu_vicina(q):
    """The single nearest to the positive rational q, ties to even; None beyond the single range."""
    if q >= Fraction(2**128 - 2**103):
        return None
    f = SINGOLA(float(q))
    candidati = [c for c in (f, np.nextafter(f, SINGOLA(np.inf)), np.nextafter(f, SINGOLA(0)))
                 if np.isfinite(c)]
    return min(candidati, key=lambda c: (abs(Fraction(float(c)) - q), int(c.view(np.uint32)) & 1))


def leggi(testo, separatore):
    """(difetto, valore): difetto None with the single nearest to the number written."""
    if testo.strip(" \t") == "":
        return "vuoto", None
    s = re.escape(separatore)
    m = re.fullmatch(rf"[ \t]*([+-]?)([0-9]*)(?:{s}([0-9]*))?(?:[eE]([+-]?[0-9]+))?[ \t]*", testo)
    if not m or (m.group(2) == "" and not m.group(3)):
        return "nonnumero", None
    segno, intero, frazione, esponente = m.group(1), m.group(2), m.group(3) or "", m.group(4)
    cifre = int(intero + frazione or "0")
    e = int(esponente or "0") - len(frazione)
    if cifre == 0 or len(str(cifre)) + e < -400:
        valore = SINGOLA(0)
    elif len(str(cifre)) + e > 400:
        return "fuoriintervallo", None
    else:
        valore = _piu_vicina(Fraction(cifre) * Fraction(10) ** e)
        if valore is None:
            return "fuoriintervallo", None
    return None, -valore if segno == "-" else valore


# Display forms.

def _cifre(x, significative):
    """The digits of |x| without trailing zeros and the decimal exponent of the first."""
    with localcontext() as c:
        c.prec, c.rounding = significative, ROUND_HALF_EVEN
        _, cifre, esponente = (+Decimal(abs(float(x)))).as_tuple()
    testo = "".join(map(str, cifre)).rstrip("0")
    return testo, len(cifre) - 1 + esponente


def mostra(x, separatore):
    """The display form: seven significant digits, plain from 0.0001 to below 1E+07."""
    assert np.isfinite(x)
    if x == 0:
        return "0"
    cifre, e = _cifre(x, 7)
    segno = "-" if x < 0 else ""
    if -4 <= e <= 6:
        if e < 0:
            return f"{segno}0{separatore}{'0' * (-e - 1)}{cifre}"
        cifre = cifre.ljust(e + 1, "0")
        frazione = cifre[e + 1:]
        return segno + cifre[: e + 1] + (separatore + frazione if frazione else "")
    # Next to 1E-38 and 1E+28 the display form keeps more digits; the table stays clear of them.
    assert not (cifre == "1" and _cifre(_piu_vicina(Fraction(10) ** e), 7) != ("1", e)), x
    mantissa = cifre[0] + (separatore + cifre[1:] if len(cifre) > 1 else "")
    return f"{segno}{mantissa}E{'-' if e < 0 else '+'}{abs(e):02d}"


def mostra_giuoco(x, separatore):
    """The backlash form of a double: rounded to four decimal places, no trailing zeros."""
    with localcontext() as c:
        c.prec = 400
        testo = format(Decimal(float(x)).quantize(Decimal("0.0001"), ROUND_HALF_EVEN), "f")
    testo = testo.rstrip("0").rstrip(".") if "." in testo else testo
    return "0" if testo == "-0" else testo.replace(".", separatore)


class Corsa:
    """One run of the compute command on the given input texts. Each passoN() is step N; a
    variant of a rule overrides its step."""

    def __init__(self, ingressi, direzione, separatore):
        self.testi = dict(PREDEFINITI, **ingressi)
        self.direzione, self.separatore = direzione, separatore
        self.risultati = {campo: "0" for campo in RISULTATI}
        self.scritti = {}  # the values written, for the variants that skip a read-back
        self.avviso, self.guasto = "", None
        self.passo = 0
        try:
            for self.passo in range(1, 16):
                getattr(self, f"passo{self.passo}")()
        except Guasto as g:
            self.guasto = g
        except _DivisoreZero as z:
            self.guasto = Guasto(self.passo, "divisorezero", z.campo)
        except _Fuori:
            fonti = [f for f in FONTI[self.passo] if f != "attrito" or self.direzione == 0]
            self.guasto = Guasto(self.passo, "risultatofuori", fonti[0])
        if self.guasto:
            for campo, passo in RISULTATI.items():
                if passo >= self.guasto.passo:
                    self.risultati[campo] = ""

    def leggi(self, campo):
        difetto, valore = leggi(self.testi[campo], self.separatore)
        if difetto:
            raise Guasto(self.passo, difetto, campo)
        return Numero(valore, (campo,))

    def rileggi(self, risultato):
        """A result read back from the text just written into its field."""
        difetto, valore = leggi(self.risultati[risultato], self.separatore)
        assert difetto is None, self.risultati[risultato]
        return Numero(valore, FONTI[RISULTATI[risultato]])

    def scrivi(self, campo, x):
        self.scritti[campo] = x
        self.risultati[campo] = mostra(x.valore, self.separatore)

    def passo1(self):
        self.attritoeff = self.leggi("attrito") if self.direzione == 0 else Numero(SINGOLA(1))

    def passo2(self):
        v, i, d = self.leggi("velocità"), self.leggi("rapprid"), self.leggi("dpignone")
        giri = (1000 * v) * i
        circonferenza = 3.1415 * d
        self.scrivi("velocitàmot", singola(giri / circonferenza))

    def passo3(self):
        fe, m, aint = self.leggi("forzaest"), self.leggi("massa"), self.leggi("accint")
        self.forzanom = (fe + ((m * 9.81) * self.attritoeff)) + (m * aint)

    def coppia(self, forza):
        """Force times the pinion's radius over the ratio, raised by the efficiency."""
        d, i, eta = self.leggi("dpignone"), self.leggi("rapprid"), self.leggi("rendimento")
        return singola((forza * d) / (2000 * i)) / eta

    def passo4(self):
        self.scrivi("coppianommot", self.coppia(self.forzanom))

    def passo5(self):
        m, amax = self.leggi("massa"), self.leggi("accmassima")
        self.forzamax = ((m * 9.81) * self.attritoeff) + (m * amax)

    def passo6(self):
        self.scrivi("coppiamaxmot", self.coppia(self.forzamax))

    def passo7(self):
        m, d, i = self.leggi("massa"), self.leggi("dpignone"), self.leggi("rapprid")
        self.inerziacar = singola(((m * d) * d) / ((doppia(4000000) * i) * i))

    def passo8(self):
        jr = self.leggi("inerziarid")
        self.scrivi("inerziamot", (jr + self.inerziacar) / 4)

    def passo9(self):
        if self.attritoeff.valore != 1:
            self.risultati["copbilanc"] = "0"
            return
        m, d, i = self.leggi("massa"), self.leggi("dpignone"), self.leggi("rapprid")
        eta = self.leggi("rendimento")
        self.scrivi("copbilanc", singola(((m * 9.81) * d) / (2000 * i)) / eta)

    def passo10(self):
        self.risultati["rappinerzie"] = "4"

    def passo11(self):
        v, amax = self.leggi("velocità"), self.leggi("accmassima")
        self.scrivi("taccmax", v / (amax * 60))

    def passo12(self):
        amax, t = self.leggi("accmassima"), self.rileggi("taccmax")
        self.scrivi("corsaacc", singola(((0.5 * amax) * t) * t))

    def passo13(self):
        g, d = self.leggi("giuocorid"), self.leggi("dpignone")
        gpig = ((g * 3.141592) * d) / doppia(60 * 360)
        self.risultati["gpig"] = mostra_giuoco(gpig.valore, self.separatore)

    def passo14(self):
        corsa, s = self.leggi("corsa"), self.rileggi("corsaacc")
        v, t = self.leggi("velocità"), self.rileggi("taccmax")
        self.scrivi("tempotot", (((corsa - (2 * s)) * 60) / v) + (2 * t))

    def passo15(self):
        i = self.leggi("rapprid")
        if i.valore == 1:
            return
        richiesta = self.rileggi("coppiamaxmot") * i
        if richiesta.valore > self.leggi("cmaxrid").valore:
            self.avviso = mostra(richiesta.valore, self.separatore)
