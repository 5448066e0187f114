/*
 * Composes the Czech help text from two parts. The first says where the records are and how they
 * are backed up, and comes in two variants: a file in the data folder, or a shared database on a
 * server. The second part is the same for both and covers the tables, searching, editing and the
 * two modes. helpText picks the variant by server.isServer() and puts the common part after it.
 * The text describes behaviour implemented elsewhere, so a change to shortcuts, file names or
 * backup rules needs a matching change here.
 */
#include <QCoreApplication>
#include <QDir>

#include "HelpWindow.h"

namespace velinor::app {

namespace {
// Where the records are and how they are backed up: a file in a folder.
QString fileSections(const QString& version, const QString& dataFolder) {
    // The folder is shown the way the user's system writes it: on Windows C:/Data becomes C:\Data,
    // elsewhere the path is unchanged.
    const QString folder = QDir::toNativeSeparators(dataFolder);
    // %1 is the version with its leading space, %2 the folder, used three times, and %3 the full
    // path of the database file. The path stands in quotes so that a folder name with spaces stays
    // one argument of the command. All values go into a single arg() call, which replaces the
    // placeholders in one pass; with chained calls, a folder whose name contains "%3" would itself
    // be filled in. The numbers of days, weeks and months are plain text and follow no constant.
    return QStringLiteral(
               "O PROGRAMU\r\n"
               "Velinor%1, data ve složce %2\r\n"
               "\r\n"
               "Velinor je databázová aplikace. Všechny přehledy, které vidíte, sestavuje pomocí "
               "dotazů jazyka SQL nad relační databází. Veškerá data jsou uložena v jediném "
               "souboru velinor.mdb ve složce %2. Dokud je soubor otevřen, leží vedle něj pomocné "
               "soubory velinor.mdb-wal a velinor.mdb-shm, které k databázi patří: v souboru "
               "-wal mohou být záznamy uložené naposledy. Program je do souboru velinor.mdb "
               "převádí průběžně a úplně při svém zavření, kdy pomocné soubory zmizí. Pomocné "
               "soubory nikdy nemažte; zůstanou-li po pádu počítače, spusťte program a zavřete "
               "jej, záznamy z nich se tím do databáze převedou.\r\n"
               "\r\n"
               "ZÁLOHA A OBNOVA\r\n"
               "Program zálohuje databázi sám: při prvním spuštění každého dne uloží její "
               "kopii do složky zalohy vedle ní (velinor-RRRR-MM-DD.mdb) a ponechá zálohy "
               "posledních 7 dní, jednu z každého týdne za 8 týdnů a jednu z každého měsíce za "
               "12 měsíců. Klávesa F8 (tlačítko Zálohy… v hlavním okně) zálohy ukáže; tam lze "
               "zálohovat hned, obnovit záznamy ze zálohy (současné se předtím uloží stranou) a "
               "zvolit pro zálohy jinou složku, například na jiném disku nebo USB klíčence – "
               "záloha na jiném disku vás ochrání i při poruše počítače. Spolehlivou kopii "
               "vytvoří kdykoli i příkaz\r\n"
               "velinor-query \"%3\" --backup zaloha.mdb\r\n"
               "Bez programu zálohu obnovíte takto: zavřete program (a všechny jeho další "
               "kopie); jsou-li ve složce %2 ještě soubory velinor.mdb-wal nebo velinor.mdb-shm, "
               "spusťte program znovu a zavřete jej, až zmizí; potom zálohovaný soubor "
               "zkopírujte přes velinor.mdb.\r\n"
               "\r\n"
               "SMAZANÉ ZÁZNAMY\r\n"
               "Smazané záznamy zůstávají 30 dní v koši; vrátí je příkaz Obnovit smazané… v "
               "nabídce úprav každého seznamu.\r\n"
               "\r\n")
        .arg(version, folder,
             QDir::toNativeSeparators(QDir(dataFolder).filePath(QStringLiteral("velinor.mdb"))));
}

// … or a database on the office's server, shared by every user.
QString serverSections(const QString& version, const QString& dataFolder,
                       const data::DatabaseAddress& server) {
    // This string is printed in the help as part of the commands to copy, so it is taken in the
    // form without the password. The sentences about where the data are use displayName() instead.
    const QString connection = server.connectionWithoutPassword();
    // %1 is the version, %2 the server's display name, %3 the data folder and %4 the connection,
    // which appears in both velinor-query commands. The folder is still named although the records
    // are on the server, because the mode file is written there in either case. As in
    // fileSections, one arg() call fills all four, so a percent sign in a value is not taken for a
    // placeholder. The text ends with an empty line, which separates it from the common part.
    return QStringLiteral(
               "O PROGRAMU\r\n"
               "Velinor%1, data na serveru (%2)\r\n"
               "\r\n"
               "Velinor je databázová aplikace. Všechny přehledy, které vidíte, sestavuje pomocí "
               "dotazů jazyka SQL nad relační databází. Veškerá data jsou uložena v databázi "
               "PostgreSQL na serveru (%2), kterou sdílejí všichni uživatelé programu v kanceláři. "
               "Co uloží jiný uživatel, uvidíte po novém načtení seznamu nebo po jeho novém "
               "otevření. Záznam, který mezitím změnil nebo smazal jiný uživatel, program "
               "nepřepíše: upozorní vás a ukáže záznam tak, jak je uložen. Do složky %3 program "
               "ukládá jen režim programu, do souboru rezim.dat, který vznikne při prvním "
               "přepnutí režimu.\r\n"
               "\r\n"
               "ZÁLOHA A OBNOVA\r\n"
               "Databázi na serveru zálohuje správce serveru. Spolehlivou kopii všech záznamů do "
               "souboru vytvoří kdykoli, i za chodu programů, příkaz\r\n"
               "velinor-query --server \"%4\" --backup zaloha.mdb\r\n"
               "Zálohu obnovíte do nové, prázdné databáze na serveru (vytvoří ji příkaz "
               "velinor-mkdb --server) příkazem\r\n"
               "velinor-query zaloha.mdb --copy-to \"%4\"\r\n"
               "Takto se na server přenese i dosavadní soubor velinor.mdb.\r\n"
               "\r\n"
               "SMAZANÉ ZÁZNAMY\r\n"
               "Smazané záznamy zůstávají 30 dní v koši; vrátí je příkaz Obnovit smazané… v "
               "nabídce úprav každého seznamu.\r\n"
               "\r\n")
        .arg(version, server.displayName(), QDir::toNativeSeparators(dataFolder), connection);
}
}  // namespace

// Needs no window: it is static and depends on its arguments and the application version alone.
// With the default server argument of the declaration, the choice rests on what isServer() says of
// an empty address.
QString HelpWindow::helpText(const QString& dataFolder, const data::DatabaseAddress& server) {
    const QString version = QCoreApplication::applicationVersion();
    // The space belongs to the version, because the texts write "Velinor%1," without one. With no
    // version set the line begins "Velinor, data" and has no stray space before the comma.
    const QString shownVersion = version.isEmpty() ? QString() : QStringLiteral(" ") + version;
    // Built once, at the first call, and shared by later ones, since nothing in it depends on the
    // arguments. It does not pass through arg(), so a placeholder such as %1 written here would be
    // shown literally; text that needs the folder or the server belongs in the two functions
    // above. The compiler joins the adjacent pieces without adding anything, so each piece that
    // breaks off between two words has to keep its trailing space. The description of the mode
    // switch as three red crosses in the lower right corner matches the "+++" button that
    // HelpWindow lays out.
    static const QString common = QStringLiteral(
        "TABULKY A JEJICH VAZBY\r\n"
        "Data tvoří pět tabulek: zakázky, podniky, adresář, diář a zápisník. Zakázky jsou s "
        "podniky "
        "svázány názvem podniku. Podnik zakázky se proto nepíše ručně, ale vybírá se ze seznamu "
        "podniků: v okně zakázky klepněte pravým tlačítkem myši do pole podniku a zvolte, zda "
        "chcete "
        "načíst seznam podniků, vyhledat podnik podle části názvu, nebo přidat nový podnik. Z "
        "téhož důvodu program nedovolí zapsat název podniku, který už v seznamu je, a nedovolí "
        "smazat "
        "podnik, na který odkazuje některá zakázka. Údaje o podniku zakázky tak nikdy nezmizí. "
        "Chcete-li podnik přejmenovat, přidejte jej pod novým názvem a zakázkám vyberte nový "
        "podnik; "
        "původní podnik pak můžete smazat. Adresář, diář a zápisník jsou samostatné a na ostatních "
        "tabulkách nezávisí: adresář slouží pro kontakty, které nejsou zakázkami ani podniky, diář "
        "pro schůzky a úkoly s datem a časem a zápisník pro volné poznámky.\r\n"
        "\r\n"
        "HLEDÁNÍ A ŘAZENÍ\r\n"
        "Každý seznam nabízí ve své nabídce hledání podle několika kritérií. Nalezené záznamy jsou "
        "seřazeny podle kritéria, podle kterého jste hledali. Klepnutím na záhlaví sloupce seznam "
        "seřadíte podle tohoto sloupce. Nové hledání vždy prochází celou tabulku, ne jen záznamy, "
        "které právě vidíte. Položka nabídky pro nové načtení znovu zobrazí celou tabulku, stejně "
        "jako při otevření seznamu. Hledaný text stačí zadat jen zčásti: hledání „elektro“ najde "
        "například „Elektromontáže Novák“ i „Revize elektroinstalace“; na velikosti písmen "
        "nezáleží, na diakritice ano. Zakázky a diář lze hledat také podle rozmezí dat.\r\n"
        "\r\n"
        "ÚPRAVY ZÁZNAMŮ\r\n"
        "Po opravě nebo přidání záznamu se poslední výběr a řazení znovu nepoužijí samy. Nový "
        "záznam "
        "proto najdete na konci seznamu; na správné místo se zařadí po novém načtení, hledání nebo "
        "seřazení seznamu. Záznam smažete z nabídky úprav; program se vždy nejdříve zeptá a "
        "poslední záznam seznamu smazat nedovolí.\r\n"
        "\r\n"
        "PRÁCE S TEXTEM\r\n"
        "V každém textovém poli zkopírujete označený text klávesami Ctrl+C a vložíte jej klávesami "
        "Ctrl+V. V polích pro poznámky začnete nový řádek klávesami Ctrl+Enter (samotný Enter "
        "potvrdí celé okno). Každý sloupec seznamu můžete rozšířit tažením jeho okraje v "
        "záhlaví.\r\n"
        "\r\n"
        "DVA REŽIMY PROGRAMU\r\n"
        "Program pracuje ve dvou režimech. Režim pro revizní techniky je určen pro revize "
        "elektrických zařízení: u každé zakázky eviduje předmět revize a také datum předchozí "
        "revize. Režim pro všeobecné použití je určen pro běžné zakázky: místo „Předmět revize“ "
        "zobrazuje „Zakázka“ a datum předchozí revize nepoužívá. Přepínač mezi režimy jsou tři "
        "červené křížky v pravém dolním rohu tohoto okna. Jsou tam schované záměrně, abyste si "
        "nejdříve přečetli tuto nápovědu a věděli, co přepnutí znamená. Po přepnutí se nový režim "
        "projeví v každém okně, které otevřete; titulek hlavního okna se změní, jakmile nápovědu "
        "zavřete.\r\n");
    // The parentheses are needed: without them the common part would be added to the file variant
    // only, because + binds tighter than the conditional operator.
    return (server.isServer() ? serverSections(shownVersion, dataFolder, server)
                              : fileSections(shownVersion, dataFolder)) +
           common;
}

}  // namespace velinor::app
