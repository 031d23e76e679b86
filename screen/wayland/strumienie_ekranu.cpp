#include "screen/wayland/strumienie_ekranu.h"
#include "screen/wayland/pipewire_biblioteka.h"
#include <spa/buffer/meta.h>
#include <spa/param/video/format-utils.h>
#include <unistd.h>

namespace {
// Room for the pointer's picture: mutter offers it at 384 x 384, and a stream offered less than
// it sends sends no pointer at all.
constexpr int meta_kursora(int bok) {
    return int(sizeof(spa_meta_cursor) + sizeof(spa_meta_bitmap)) + bok * bok * 4;
}

std::optional<FormatKlatki> format_klatki(std::uint32_t f) {
    switch (f) {
    case SPA_VIDEO_FORMAT_BGRx:
        return FormatKlatki::BGRx;
    case SPA_VIDEO_FORMAT_BGRA:
        return FormatKlatki::BGRA;
    case SPA_VIDEO_FORMAT_RGBx:
        return FormatKlatki::RGBx;
    case SPA_VIDEO_FORMAT_RGBA:
        return FormatKlatki::RGBA;
    default:
        return std::nullopt;
    }
}
} // namespace

struct StrumienieEkranu::Strumien {
    StrumienieEkranu* wlasciciel = nullptr;
    int nr = 0;
    pw_stream* strumien = nullptr;
    spa_hook sluchacz{};
    spa_video_info_raw format{};
    bool maFormat = false;

    void oddaj(const std::vector<void*>& bufory) {
        for (void* b : bufory)
            wlasciciel->pw_.pw_stream_queue_buffer(strumien, static_cast<pw_buffer*>(b));
    }

    static void stan(void* dane, pw_stream_state, pw_stream_state stan, const char*) {
        auto* s = static_cast<Strumien*>(dane);
        if (stan == PW_STREAM_STATE_ERROR || stan == PW_STREAM_STATE_UNCONNECTED)
            s->wlasciciel->przerwane_ = true;
    }

    static void parametr(void* dane, std::uint32_t id, const spa_pod* param) {
        auto* s = static_cast<Strumien*>(dane);
        if (!param || id != SPA_PARAM_Format)
            return;
        std::uint32_t typ = 0, podtyp = 0;
        if (spa_format_parse(param, &typ, &podtyp) < 0 || typ != SPA_MEDIA_TYPE_video ||
            podtyp != SPA_MEDIA_SUBTYPE_raw)
            return;
        s->maFormat = spa_format_video_raw_parse(param, &s->format) >= 0 && format_klatki(s->format.format);
        std::uint8_t bufor[1024];
        spa_pod_builder b{};
        spa_pod_builder_init(&b, bufor, sizeof bufor);
        const spa_pod* params[3];
        params[0] = static_cast<const spa_pod*>(spa_pod_builder_add_object(
            &b, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers, SPA_PARAM_BUFFERS_dataType,
            SPA_POD_CHOICE_FLAGS_Int((1 << SPA_DATA_MemPtr) | (1 << SPA_DATA_MemFd))));
        params[1] = static_cast<const spa_pod*>(spa_pod_builder_add_object(
            &b, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta, SPA_PARAM_META_type, SPA_POD_Id(SPA_META_Header),
            SPA_PARAM_META_size, SPA_POD_Int(int(sizeof(spa_meta_header)))));
        params[2] = static_cast<const spa_pod*>(spa_pod_builder_add_object(
            &b, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta, SPA_PARAM_META_type, SPA_POD_Id(SPA_META_Cursor),
            SPA_PARAM_META_size,
            SPA_POD_CHOICE_RANGE_Int(meta_kursora(64), meta_kursora(1), meta_kursora(1024))));
        s->wlasciciel->pw_.pw_stream_update_params(s->strumien, params, 3);
    }

    static void usunBufor(void* dane, pw_buffer* b) {
        auto* s = static_cast<Strumien*>(dane);
        s->wlasciciel->magazyn_.porzuc(s->nr, b);
    }

    static void proces(void* dane) {
        auto* s = static_cast<Strumien*>(dane);
        const PipeWire& pw = s->wlasciciel->pw_;
        // Only the newest buffer counts: older ones waiting go back at once.
        pw_buffer* b = nullptr;
        while (pw_buffer* nowszy = pw.pw_stream_dequeue_buffer(s->strumien)) {
            if (b)
                s->przyjmij(b);
            b = nowszy;
        }
        if (b)
            s->przyjmij(b);
    }

    void przyjmij(pw_buffer* b) {
        spa_buffer* buf = b->buffer;
        const auto* mc = static_cast<const spa_meta_cursor*>(
            spa_buffer_find_meta_data(buf, SPA_META_Cursor, sizeof(spa_meta_cursor)));
        const Wskaznik w = mc ? wskaznik_z_metadanych(mc->id, mc->position.x, mc->position.y) : Wskaznik{};
        std::optional<Klatka> obraz;
        const spa_data& d = buf->datas[0];
        const auto* naglowek = static_cast<const spa_meta_header*>(
            spa_buffer_find_meta_data(buf, SPA_META_Header, sizeof(spa_meta_header)));
        // Size 0 (mutter) or a chunk flagged corrupted (KWin): a buffer for the pointer alone. A
        // frame its header calls corrupted is no picture of the screen either.
        const bool piksele = buf->n_datas > 0 && d.data && d.chunk && d.chunk->size > 0 &&
                             !(d.chunk->flags & SPA_CHUNK_FLAG_CORRUPTED) &&
                             !(naglowek && (naglowek->flags & SPA_META_HEADER_FLAG_CORRUPTED));
        if (piksele && maFormat) {
            const int szer = int(format.size.width), wys = int(format.size.height);
            const int krok = d.chunk->stride > 0 ? d.chunk->stride : szer * 4;
            const std::uint64_t potrzeba =
                std::uint64_t(d.chunk->offset) + std::uint64_t(krok) * std::uint64_t(wys);
            if (krok >= szer * 4 && potrzeba <= d.maxsize)
                obraz = Klatka{static_cast<const std::uint8_t*>(d.data) + d.chunk->offset, QSize(szer, wys),
                               krok, *format_klatki(format.format), nullptr};
        }
        oddaj(wlasciciel->magazyn_.przyjmij(nr, obraz, w.nowy, w.gdzie, b));
    }
};
StrumienieEkranu::StrumienieEkranu(const PipeWire& pw, MagazynKlatek& magazyn) : pw_(pw), magazyn_(magazyn) {}

std::unique_ptr<StrumienieEkranu> StrumienieEkranu::polacz(int fd, const std::vector<std::uint32_t>& wezly,
                                                           MagazynKlatek& magazyn, QString* powod) {
    const char* blad = nullptr;
    const PipeWire* pw = pipewire(&blad);
    if (!pw) {
        ::close(fd);
        *powod = QStringLiteral("PipeWire cannot be loaded: %1").arg(QString::fromLocal8Bit(blad));
        return nullptr;
    }
    std::unique_ptr<StrumienieEkranu> s(new StrumienieEkranu(*pw, magazyn));
    s->petla_ = pw->pw_thread_loop_new("pelmora-ekran", nullptr);
    if (!s->petla_) {
        ::close(fd);
        *powod = QStringLiteral("PipeWire's thread loop cannot be made");
        return nullptr;
    }
    s->kontekst_ = pw->pw_context_new(pw->pw_thread_loop_get_loop(s->petla_), nullptr, 0);
    if (!s->kontekst_ || pw->pw_thread_loop_start(s->petla_) < 0) {
        ::close(fd);
        *powod = QStringLiteral("PipeWire's thread loop cannot start");
        return nullptr;
    }
    pw->pw_thread_loop_lock(s->petla_);
    s->rdzen_ = pw->pw_context_connect_fd(s->kontekst_, fd, nullptr, 0); // owns fd from here
    bool dobrze = s->rdzen_ != nullptr;
    static const pw_stream_events zdarzenia = [] {
        pw_stream_events z{};
        z.version = PW_VERSION_STREAM_EVENTS;
        z.state_changed = &Strumien::stan;
        z.param_changed = &Strumien::parametr;
        z.remove_buffer = &Strumien::usunBufor;
        z.process = &Strumien::proces;
        return z;
    }();
    for (std::size_t i = 0; dobrze && i < wezly.size(); ++i) {
        auto st = std::make_unique<Strumien>();
        st->wlasciciel = s.get();
        st->nr = int(i);
        st->strumien =
            pw->pw_stream_new(s->rdzen_, "pelmora",
                              pw->pw_properties_new(PW_KEY_MEDIA_TYPE, "Video", PW_KEY_MEDIA_CATEGORY,
                                                    "Capture", PW_KEY_MEDIA_ROLE, "Screen", nullptr));
        if (!st->strumien) {
            dobrze = false;
            break;
        }
        pw->pw_stream_add_listener(st->strumien, &st->sluchacz, &zdarzenia, st.get());
        std::uint8_t bufor[1024];
        spa_pod_builder b{};
        spa_pod_builder_init(&b, bufor, sizeof bufor);
        const spa_rectangle rozmiar{1920, 1080}, najmniej{1, 1}, najwiecej{16384, 16384};
        const spa_fraction zero{0, 1}, tempo{klatekNaSekunde, 1}, minTempo{1, 1};
        const spa_pod* params[1];
        params[0] = static_cast<const spa_pod*>(spa_pod_builder_add_object(
            &b, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat, SPA_FORMAT_mediaType,
            SPA_POD_Id(SPA_MEDIA_TYPE_video), SPA_FORMAT_mediaSubtype, SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw),
            SPA_FORMAT_VIDEO_format,
            SPA_POD_CHOICE_ENUM_Id(5, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRA,
                                   SPA_VIDEO_FORMAT_RGBx, SPA_VIDEO_FORMAT_RGBA),
            SPA_FORMAT_VIDEO_size, SPA_POD_CHOICE_RANGE_Rectangle(&rozmiar, &najmniej, &najwiecej),
            SPA_FORMAT_VIDEO_framerate, SPA_POD_Fraction(&zero), SPA_FORMAT_VIDEO_maxFramerate,
            SPA_POD_CHOICE_RANGE_Fraction(&tempo, &minTempo, &tempo)));
        // Buffers are taken in on the thread loop's own thread, not PipeWire's realtime data
        // thread: at 15 frames a second nothing needs realtime, and there the frame store's lock,
        // shared with the window, and the format set by param_changed on the same thread are safe.
        const auto flagi = pw_stream_flags(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS);
        dobrze = pw->pw_stream_connect(st->strumien, PW_DIRECTION_INPUT, wezly[i], flagi, params, 1) >= 0;
        s->strumienie_.push_back(std::move(st));
    }
    pw->pw_thread_loop_unlock(s->petla_);
    if (!dobrze) {
        *powod = QStringLiteral("PipeWire refused the screen cast's streams");
        return nullptr;
    }
    return s;
}

StrumienieEkranu::~StrumienieEkranu() {
    // Under the loop's lock no buffer is being taken in: the streams go (their buffers with
    // them, each forgotten by the store as it goes), then what the store still holds.
    if (petla_)
        pw_.pw_thread_loop_lock(petla_);
    for (auto& s : strumienie_)
        if (s->strumien)
            pw_.pw_stream_destroy(s->strumien);
    magazyn_.oddajWszystko();
    if (rdzen_)
        pw_.pw_core_disconnect(rdzen_);
    if (petla_) {
        pw_.pw_thread_loop_unlock(petla_);
        pw_.pw_thread_loop_stop(petla_);
    }
    strumienie_.clear();
    if (kontekst_)
        pw_.pw_context_destroy(kontekst_);
    if (petla_)
        pw_.pw_thread_loop_destroy(petla_);
}
