#include "screen/x11/wybor_jednego_x11.h"
#include "screen/x11/uklad_pikseli.h"
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

namespace {

template <typename T> using Odpowiedz = std::unique_ptr<T, decltype(&std::free)>;

template <typename T> Odpowiedz<T> odpowiedz(T* t) {
    return Odpowiedz<T>(t, &std::free);
}

constexpr xcb_keysym_t klawisz_escape = 0xff1b;
constexpr std::uint16_t kursor_krzyzyk = 34; // the cursor font's crosshair glyph

// The keycodes that type Escape on this keyboard.
std::vector<xcb_keycode_t> kody_escape(xcb_connection_t* c, const xcb_setup_t* setup) {
    std::vector<xcb_keycode_t> kody;
    const int ile = setup->max_keycode - setup->min_keycode + 1;
    auto mapa = odpowiedz(xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, quint8(ile)), nullptr));
    if (!mapa)
        return kody;
    const xcb_keysym_t* symbole = xcb_get_keyboard_mapping_keysyms(mapa.get());
    const int na_klawisz = mapa->keysyms_per_keycode;
    for (int k = 0; k < ile; ++k)
        for (int s = 0; s < na_klawisz; ++s)
            if (symbole[k * na_klawisz + s] == klawisz_escape)
                kody.push_back(xcb_keycode_t(setup->min_keycode + k));
    return kody;
}

std::optional<UkladPikseli> uklad_ekranu(const xcb_setup_t* setup, const xcb_screen_t* ekran) {
    int bity = 0, wyrownanie = 0;
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
        if (it.data->depth == ekran->root_depth) {
            bity = it.data->bits_per_pixel;
            wyrownanie = it.data->scanline_pad;
        }
    for (auto d = xcb_screen_allowed_depths_iterator(ekran); d.rem; xcb_depth_next(&d))
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
            if (v.data->visual_id == ekran->root_visual && (v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR ||
                                                            v.data->_class == XCB_VISUAL_CLASS_DIRECT_COLOR))
                return UkladPikseli::z(bity, setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST,
                                       v.data->red_mask, v.data->green_mask, v.data->blue_mask, wyrownanie);
    return std::nullopt;
}

// Another program may hold the pointer for a moment (a menu closing): tried for a second.
template <typename Chwyt> bool chwyc(Chwyt proba) {
    for (int i = 0; i < 20; ++i) {
        if (proba())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

} // namespace

WyborJednego wybierz_jeden_x11(const char* display, void (*gotowy)()) {
    auto blad = [](const char* powod) {
        return WyborJednego{WyborJednego::blad, 0, QString::fromUtf8(powod)};
    };
    int numer = 0;
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> pol(xcb_connect(display, &numer),
                                                                     &xcb_disconnect);
    xcb_connection_t* c = pol.get();
    if (xcb_connection_has_error(c))
        return blad("cannot connect to the X display");
    const xcb_setup_t* setup = xcb_get_setup(c);
    auto it = xcb_setup_roots_iterator(setup);
    for (int i = 0; i < numer && it.rem; ++i)
        xcb_screen_next(&it);
    const xcb_screen_t* ekran = it.data;
    if (!ekran)
        return blad("the X display has no such screen");
    const auto uklad = uklad_ekranu(setup, ekran);
    if (!uklad)
        return blad("the screen's pixel format is not supported");
    const xcb_window_t root = ekran->root;

    const xcb_font_t czcionka = xcb_generate_id(c);
    xcb_open_font(c, czcionka, 6, "cursor");
    const xcb_cursor_t kursor = xcb_generate_id(c);
    xcb_create_glyph_cursor(c, kursor, czcionka, czcionka, kursor_krzyzyk, kursor_krzyzyk + 1, 0, 0, 0,
                            0xFFFF, 0xFFFF, 0xFFFF);
    xcb_close_font(c, czcionka);

    const bool wskaznik = chwyc([&] {
        auto o = odpowiedz(xcb_grab_pointer_reply(
            c,
            xcb_grab_pointer(c, 0, root, XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE,
                             XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, kursor, XCB_CURRENT_TIME),
            nullptr));
        return o && o->status == XCB_GRAB_STATUS_SUCCESS;
    });
    if (!wskaznik)
        return blad("another program holds the pointer");
    const bool klawiatura = chwyc([&] {
        auto o = odpowiedz(xcb_grab_keyboard_reply(
            c, xcb_grab_keyboard(c, 0, root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
            nullptr));
        return o && o->status == XCB_GRAB_STATUS_SUCCESS;
    });
    if (!klawiatura)
        return blad("another program holds the keyboard");
    const std::vector<xcb_keycode_t> escape = kody_escape(c, setup);
    if (gotowy)
        gotowy();

    std::optional<std::pair<int, int>> miejsce;
    while (auto zdarzenie = odpowiedz(xcb_wait_for_event(c))) {
        const int typ = zdarzenie->response_type & 0x7F;
        if (typ == XCB_KEY_PRESS) {
            const auto* k = reinterpret_cast<xcb_key_press_event_t*>(zdarzenie.get());
            for (xcb_keycode_t e : escape)
                if (k->detail == e)
                    return {WyborJednego::anulowany, 0, {}};
        } else if (typ == XCB_BUTTON_PRESS) {
            const auto* b = reinterpret_cast<xcb_button_press_event_t*>(zdarzenie.get());
            if (b->detail == XCB_BUTTON_INDEX_1 && !miejsce)
                miejsce = std::pair{int(b->root_x), int(b->root_y)};
        } else if (typ == XCB_BUTTON_RELEASE && miejsce) {
            // Read once the button is up, with the grab still on: nothing under it has seen the click.
            break;
        }
    }
    if (xcb_connection_has_error(c))
        return blad("the X display went away");
    if (!miejsce)
        return blad("the X display went away");
    auto obraz = odpowiedz(
        xcb_get_image_reply(c,
                            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, qint16(miejsce->first),
                                          qint16(miejsce->second), 1, 1, ~0u),
                            nullptr));
    if (!obraz || std::size_t(xcb_get_image_data_length(obraz.get())) < std::size_t(uklad->bajtyPiksela()))
        return blad("the screen could not be read");
    // The reply's data is aligned for the 32-bit reads of the common layout.
    std::uint32_t piksel = 0;
    uklad->przepisz(xcb_get_image_data(obraz.get()), &piksel, 1);
    xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
    xcb_ungrab_keyboard(c, XCB_CURRENT_TIME);
    xcb_flush(c);
    return {WyborJednego::wybrany, kolor_rgb(quint8(piksel >> 16), quint8(piksel >> 8), quint8(piksel)), {}};
}
