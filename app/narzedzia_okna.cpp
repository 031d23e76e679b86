#include "app/narzedzia_okna.h"
#include "app/form1.h"
#include "palette/okna_plikow_palety.h"
#include <algorithm>

void zastap_zapamietane(TForm1& okno, const std::vector<TColor>& kolory) {
    const std::size_t ile = std::min(kolory.size(), std::size_t(PALETA_WIERSZE * PALETA_KOLUMNY));
    std::copy_n(kolory.begin(), ile, okno.zapamietane().begin());
    okno.Odswiez(false);
}

std::vector<Polecenie> polecenia_narzedzi(TForm1& okno) {
    Polecenie eksport;
    eksport.nazwa = QStringLiteral("Eksportuj paletę…");
    eksport.wykonaj = [&okno] {
        eksportuj_palete(&okno, std::span(okno.zapamietane()).first(PALETA_WIERSZE * PALETA_KOLUMNY));
    };
    eksport.grupa = true;
    Polecenie import;
    import.nazwa = QStringLiteral("Importuj paletę…");
    import.wykonaj = [&okno] {
        if (const auto kolory = importuj_palete(&okno)) zastap_zapamietane(okno, *kolory);
};
return {eksport, import};
}
