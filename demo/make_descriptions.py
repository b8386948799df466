#!/usr/bin/python3
"""Regenerates the demo disk's description files (disk/menu/qvn1.dll ... qvn6.dll)."""

import pathlib
import re

HISTORY = """\
HISTORIA DYSKU QUORVANE

Pierwsza wersja dysku powstała zimą, w małej pracowni przy ulicy Źródlanej.
Zaczęło się od jednego programu: Brelo było wtedy prostym pasjansem,
napisanym w wolnych chwilach dla znajomych z akademika.
Gra szybko krążyła z rąk do rąk na dyskietkach, a wraz z nią listy
z pytaniami, pomysłami i zgłoszeniami błędów.

Wiosną dołączył Ovu – przeglądarka plików tekstowych, która miała raz na zawsze
rozwiązać kłopot z polskimi literami zapisanymi w różnych stronach kodowych.
Pierwsze wydanie potrafiło tylko czytać; dopiero wersja druga nauczyła się
wyszukiwania, zakładek i drukowania.

Latem powstał Tovel, czyli ćwiczenia z pisania bezwzrokowego.
Autorzy przygotowali dla niego kilkadziesiąt tekstów: od prostych sylab
po fragmenty prozy pełne ą, ę, ś i ź, bo właśnie one sprawiały najwięcej
trudności początkującym. Druga wersja dodała statystyki i nowe lekcje.

Jesienią przyszła kolej na Lumbo, grę zręcznościową o żółwiu, który
przemierza labirynt w poszukiwaniu zgubionych liści sałaty.
Lumbo był pierwszym programem na dysku z muzyką i własną czcionką.

Ketrix narodził się z zakładu: ktoś stwierdził, że nie da się zmieścić
generatora krzyżówek w jednym pliku mniejszym niż sto kilobajtów.
Udało się, choć słownik trzeba było przepisać od nowa trzy razy.

ŁĄCZENIE W CAŁOŚĆ
Przed Świętami wszystkie programy trafiły na jeden dysk. Żeby nikt nie musiał
pamiętać, w którym katalogu co leży, powstało to menu: wybierasz program
z listy, czytasz jego opis i uruchamiasz go jednym kliknięciem.
Brelo doczekało się przy okazji trzeciej wersji z cofaniem ruchów.

PODZIĘKOWANIA
Dziękujemy wszystkim, którzy testowali kolejne wydania, przysyłali poprawki
i cierpliwie znosili zawieszające się komputery. Wasze listy były najlepszą
zachętą do dalszej pracy.
Pełna lista osób, które przysłały nam poprawki, uwagi i słowa otuchy, jest dłuższa niż to okienko: Ala, Bartek, Celina, Darek, Ewa, Filip, Grażyna, Henryk, Irena, Jacek, Kasia, Leszek, Magda, Norbert i wielu innych.

ZAKOŃCZENIE
Programy z tego dysku możesz kopiować i rozdawać znajomym, byle w całości
i bez zmian. Jeśli znajdziesz błąd, napisz do nas – odpowiadamy na każdy list.
Miłej zabawy!
"""

BRELO = """\
BRELO v.3 – pasjans dla jednej osoby

Brelo to pasjans na dwie talie. Karty układa się w ośmiu kolumnach
od króla do asa, na przemian kolorami. Celem jest przeniesienie
wszystkich kart na stosy końcowe, zanim skończą się rozdania.
Wersja trzecia dodaje cofanie ruchów, tabelę wyników i nowe rewersy.

JAK GRAĆ
Przeciągnij kartę myszą albo wskaż ją strzałkami i naciśnij Spację.
Dwukrotne kliknięcie przenosi kartę na stos końcowy, jeśli to możliwe.

KLAWISZE
N – nowe rozdanie, U – cofnij ruch, H – podpowiedź
F10 – tabela wyników, Esc – wyjście do menu

ZASADY W SKRÓCIE
Na pustą kolumnę wolno położyć tylko króla, talię rezerwową można przejrzeć najwyżej trzy razy, a za każdą kartę odłożoną na stos końcowy dostajesz pięć punktów.

WYMAGANIA
Mysz zalecana, lecz niekonieczna. 1 MB wolnej pamięci.
"""

OVU = """\
OVU v.2 – przeglądarka plików tekstowych

Ovu pokazuje pliki tekstowe zapisane w dowolnej z popularnych stron
kodowych i sam rozpoznaje, jak zapisano polskie litery.
Nowe w wersji drugiej: wyszukiwanie, zakładki i wydruk.

JAK UŻYWAĆ
Po uruchomieniu wybierz plik z listy i naciśnij Enter.
Jeśli litery wyglądają dziwnie, zmień stronę kodową klawiszem F4.

KLAWISZE
F2 – szukaj tekstu, F3 – szukaj dalej
F4 – zmiana strony kodowej
F5 – postaw zakładkę, F6 – skocz do zakładki
Ctrl+P – drukuj, Esc – zamknij plik

WYMAGANIA
1 MB wolnej pamięci. Do wydruku potrzebna jest drukarka.
"""

TOVEL = """\
TOVEL v.2 – nauka pisania bezwzrokowego

Tovel uczy pisać na klawiaturze wszystkimi dziesięcioma palcami.
Kurs ma trzydzieści lekcji: od rzędu podstawowego po polskie znaki
pisane z prawym Altem. Po każdej lekcji zobaczysz tempo, liczbę
błędów i litery, które sprawiły Ci najwięcej kłopotu.

ĆWICZENIA
Wybierz lekcję strzałkami i zatwierdź Enterem. Przepisuj tekst
z górnego wiersza; pomyłki są zaznaczane na czerwono.
Nie patrz na klawiaturę – ekran podpowiada, którym palcem pisać.

KLAWISZE
Enter – rozpocznij lekcję, F1 – pomoc, F9 – statystyki
Esc – przerwij ćwiczenie i wróć do listy lekcji

WYMAGANIA
Klawiatura w polskim układzie programisty. Głośnik opcjonalny.
"""

LUMBO = """\
LUMBO – gra zręcznościowa

Żółw Lumbo zgubił drogę do ogrodu. Przeprowadź go przez labirynt,
zbierając liście sałaty i omijając ślimaki, które kradną mu jedzenie.
Poziom kończy się, gdy Lumbo zje wszystkie liście i dojdzie do furtki.
Im szybciej, tym więcej punktów.

KLAWISZE STERUJĄCE
Strzałki – ruch żółwia
Spacja – schowanie się w skorupie (ślimaki wtedy odchodzą)
P – pauza, Esc – wyjście do menu

WYMAGANIA SPRZĘTOWE
Grafika zgodna z VGA, 2 MB pamięci. Mysz nie jest potrzebna.
Bez karty dźwiękowej gra działa, ale jest cicha.
"""

KETRIX = """\
KETRIX – generator krzyżówek

Ketrix układa krzyżówki z wbudowanego słownika ponad 40 000 haseł
albo z listy słów, którą przygotujesz sam w zwykłym pliku tekstowym.
Gotową krzyżówkę można rozwiązać na ekranie lub wydrukować.

JAK UŻYWAĆ
1. Wybierz rozmiar diagramu: od 9 x 9 do 21 x 21 pól.
2. Zaznacz tematykę haseł: przyroda, geografia, historia lub wszystkie.
3. Naciśnij F7 i poczekaj, aż Ketrix ułoży hasła.

KLAWISZE
Strzałki – ruch po diagramie, litery – wpisywanie odpowiedzi
Tab – następne hasło, F7 – nowa krzyżówka, F8 – podpowiedź
Ctrl+S – zapis, Ctrl+P – wydruk, Esc – wyjście

WYMAGANIA
2 MB pamięci i 600 KB na dysku. Własna lista słów: jedno hasło
i jego opis w wierszu, oddzielone średnikiem.
"""

MIXED = ("\r\n", "\n", "\r")

# The menu must cope with every line-break style the disk has ever shipped with, so the files
# deliberately differ: (name, text, break style, whether the last line ends with a break).
FILES = (
    ("qvn1.dll", HISTORY, "crlf", True),
    ("qvn2.dll", BRELO, "lf", True),
    ("qvn3.dll", OVU, "mixed", False),
    ("qvn4.dll", TOVEL, "crlf", False),
    ("qvn5.dll", LUMBO, "crlf", True),
    ("qvn6.dll", KETRIX, "crlf", False),
)


def encode(text, style, trailing):
    lines = text.rstrip("\n").split("\n")
    if style == "mixed":
        breaks = [MIXED[i % len(MIXED)] for i in range(len(lines))]
    else:
        breaks = [{"crlf": "\r\n", "lf": "\n"}[style]] * len(lines)
    if not trailing:
        breaks[-1] = ""
    data = "".join(line + brk for line, brk in zip(lines, breaks)).encode("cp1250")
    # A lone CR followed by an empty LF-terminated line would read back as one CR LF; make sure
    # the menu's own splitting rule gives back exactly the lines written.
    parsed = re.split(rb"\r\n|\r|\n", data)
    if trailing:
        parsed.pop()
    assert [p.decode("cp1250") for p in parsed] == lines, "line breaks do not round-trip"
    return data


def main():
    out_dir = pathlib.Path(__file__).resolve().parent / "disk" / "menu"
    out_dir.mkdir(parents=True, exist_ok=True)
    for name, text, style, trailing in FILES:
        (out_dir / name).write_bytes(encode(text, style, trailing))


if __name__ == "__main__":
    main()
