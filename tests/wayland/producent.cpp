// A screen-cast stream standing in for a compositor's: frames of known colours, each pixel its
// own (kolor_pikselu), with the pointer scripted from standard input in SPA_META_Cursor.
// usage: producent NR WIDTH HEIGHT FPS
// Commands, one a line: "kursor X Y" (the pointer in this stream), "poza" (outside it: id 0,
// position -1), "tylko" (buffers for the pointer alone, size 0), "pelne" (frames again).
// Prints "wezel N" once the stream is ready, and "tempo N/D" with the rate agreed with the
// consumer.
//
// FPS is the most it offers, as a compositor offers its monitor's refresh rate; it sends no faster
// than the highest rate the consumer accepts, as mutter and KWin do (each skips recording a frame
// that comes sooner than the negotiated max_framerate allows).
#include "kolor_pikselu.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pipewire/pipewire.h>
#include <spa/buffer/meta.h>
#include <spa/param/video/format-utils.h>
#include <unistd.h>

namespace {
// Plays a screen-cast source from a single loop thread, with this struct as the state its
// callbacks share, so nothing is locked. main connects the stream; once a consumer agrees on a
// format, parametr answers with the buffer layout, nowy_bufor paints each buffer as it is added,
// and stan starts the timer when streaming begins. From then on takt sends a buffer per tick,
// stamped with the pointer and mode that polecenie last read from standard input. The end of that
// input, or a stream error, stops the loop and main takes everything down.
struct Dane {
    pw_main_loop* petla = nullptr;
    pw_stream* strumien = nullptr;
    spa_hook sluchacz{};
    spa_source* zegar = nullptr;
    int nr = 0, szer = 0, wys = 0, fps = 0;
    spa_fraction tempo{0, 1}; // agreed with the consumer; 0: none yet
    bool ogloszony = false;
    bool tylko = false;
    int kx = -1, ky = -1; // -1: outside
    unsigned long seq = 0;
    char linia[256] = {};
    std::size_t dlugosc = 0;
};

constexpr int meta_kursora(int bok) {
    return int(sizeof(spa_meta_cursor) + sizeof(spa_meta_bitmap)) + bok * bok * 4;
}

void wypelnij(const Dane& d, std::uint8_t* p) {
    for (int y = 0; y < d.wys; ++y)
        for (int x = 0; x < d.szer; ++x) {
            const std::uint32_t c = kolor_pikselu(d.nr, x, y);
            // Rows follow each other without padding, which has to match the stride of szer * 4
            // given in parametr and takt. At width 640, pixel (3, 2) starts at (2 * 640 + 3) * 4 =
            // 5132.
            std::uint8_t* q = p + (std::size_t(y) * std::size_t(d.szer) + std::size_t(x)) * 4;
            q[0] = std::uint8_t(c); // BGRx
            q[1] = std::uint8_t(c >> 8);
            q[2] = std::uint8_t(c >> 16);
            q[3] = 255;
        }
}

void nowy_bufor(void* dane, pw_buffer* b) {
    auto* d = static_cast<Dane*>(dane);
    // The picture never changes: each buffer is drawn once.
    if (b->buffer->datas[0].data)
        wypelnij(*d, static_cast<std::uint8_t*>(b->buffer->datas[0].data));
}

void takt(void* dane, std::uint64_t) {
    auto* d = static_cast<Dane*>(dane);
    // None is free while the consumer holds them all; the tick is then dropped and seq does not
    // move.
    pw_buffer* b = pw_stream_dequeue_buffer(d->strumien);
    if (!b)
        return;
    spa_buffer* buf = b->buffer;
    spa_data& sd = buf->datas[0];
    sd.chunk->offset = 0;
    sd.chunk->stride = d->szer * 4;
    // Size 0 marks a buffer that carries metadata only. The painted pixels stay in memory and
    // serve again after "pelne".
    sd.chunk->size = d->tylko ? 0 : std::uint32_t(d->szer * 4 * d->wys);
    sd.chunk->flags = 0;
    // Null when this metadata was not agreed with the consumer; the same goes for the pointer
    // below.
    if (auto* h = static_cast<spa_meta_header*>(
            spa_buffer_find_meta_data(buf, SPA_META_Header, sizeof(spa_meta_header)))) {
        h->pts = -1;
        h->flags = 0;
        h->seq = d->seq;
        h->dts_offset = 0;
    }
    if (auto* mc = static_cast<spa_meta_cursor*>(
            spa_buffer_find_meta_data(buf, SPA_META_Cursor, sizeof(spa_meta_cursor)))) {
        // kx alone decides: a negative x counts as outside, whatever y is.
        const bool jest = d->kx >= 0;
        mc->id = jest ? 1 : 0;
        mc->flags = 0;
        mc->position.x = jest ? d->kx : -1;
        mc->position.y = jest ? d->ky : -1;
        mc->hotspot.x = mc->hotspot.y = 0;
        mc->bitmap_offset = 0;
    }
    ++d->seq;
    pw_stream_queue_buffer(d->strumien, b);
}

// The time between frames: the rate offered, or the one agreed where that is lower.
timespec odstep(const Dane& d) {
    long long ns = 1000000000LL / d.fps;
    // The longer interval wins: an offer of 60 gives 16666666 ns, an agreed 30/1 gives 33333333
    // ns, and the latter is used. A num of zero means no limit is agreed yet and must not reach
    // the division.
    if (d.tempo.num > 0 && d.tempo.denom > 0)
        ns = std::max(ns, 1000000000LL * d.tempo.denom / d.tempo.num);
    return timespec{time_t(ns / 1000000000LL), long(ns % 1000000000LL)};
}

void nakrec_zegar(const Dane& d) {
    // The first tick comes after 1 ns, in effect at once, because a first time of zero would
    // disarm the timer.
    timespec pierwszy{0, 1}, co = odstep(d);
    pw_loop_update_timer(pw_main_loop_get_loop(d.petla), d.zegar, &pierwszy, &co, false);
}

void stan(void* dane, pw_stream_state, pw_stream_state stan, const char* blad) {
    auto* d = static_cast<Dane*>(dane);
    // The node has its number only once the stream is connected. Both states can come back later,
    // so the flag keeps the announcement to one line.
    if (!d->ogloszony && (stan == PW_STREAM_STATE_PAUSED || stan == PW_STREAM_STATE_STREAMING)) {
        std::printf("wezel %u\n", pw_stream_get_node_id(d->strumien));
        // Standard output is block-buffered when it goes to a pipe; without the flush a waiting
        // reader would not see the line.
        std::fflush(stdout);
        d->ogloszony = true;
    }
    if (stan == PW_STREAM_STATE_STREAMING) {
        nakrec_zegar(*d);
    } else if (stan == PW_STREAM_STATE_PAUSED) {
        // Null times disarm the timer; the next STREAMING arms it again at the rate then agreed.
        pw_loop_update_timer(pw_main_loop_get_loop(d->petla), d->zegar, nullptr, nullptr, false);
    } else if (stan == PW_STREAM_STATE_ERROR) {
        std::fprintf(stderr, "producent: %s\n", blad ? blad : "error");
        pw_main_loop_quit(d->petla);
    }
}

void parametr(void* dane, std::uint32_t id, const spa_pod* param) {
    auto* d = static_cast<Dane*>(dane);
    if (!param || id != SPA_PARAM_Format)
        return;
    spa_video_info_raw format{};
    if (spa_format_video_raw_parse(param, &format) >= 0) {
        d->tempo = format.max_framerate;
        std::printf("tempo %u/%u\n", d->tempo.num, d->tempo.denom);
        std::fflush(stdout);
        // While streaming, the timer already runs at the earlier rate and has to be set again;
        // otherwise stan starts it with the new one.
        if (pw_stream_get_state(d->strumien, nullptr) == PW_STREAM_STATE_STREAMING)
            nakrec_zegar(*d);
    }
    std::uint8_t bufor[1024];
    spa_pod_builder b{};
    spa_pod_builder_init(&b, bufor, sizeof bufor);
    const spa_pod* params[3];
    // Four buffers are preferred and two to eight accepted, each a single block in a memfd. The
    // params point into bufor, so it has to live until the update below.
    params[0] = static_cast<const spa_pod*>(spa_pod_builder_add_object(
        &b, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers, SPA_PARAM_BUFFERS_buffers,
        SPA_POD_CHOICE_RANGE_Int(4, 2, 8), SPA_PARAM_BUFFERS_blocks, SPA_POD_Int(1), SPA_PARAM_BUFFERS_size,
        SPA_POD_Int(d->szer * 4 * d->wys), SPA_PARAM_BUFFERS_stride, SPA_POD_Int(d->szer * 4),
        SPA_PARAM_BUFFERS_dataType, SPA_POD_CHOICE_FLAGS_Int(1 << SPA_DATA_MemFd)));
    params[1] = static_cast<const spa_pod*>(spa_pod_builder_add_object(
        &b, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta, SPA_PARAM_META_type, SPA_POD_Id(SPA_META_Header),
        SPA_PARAM_META_size, SPA_POD_Int(int(sizeof(spa_meta_header)))));
    // As mutter does: the pointer's picture at 384 x 384.
    params[2] = static_cast<const spa_pod*>(spa_pod_builder_add_object(
        &b, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta, SPA_PARAM_META_type, SPA_POD_Id(SPA_META_Cursor),
        SPA_PARAM_META_size, SPA_POD_Int(meta_kursora(384))));
    pw_stream_update_params(d->strumien, params, 3);
}

void polecenie(void* dane, int fd, std::uint32_t) {
    auto* d = static_cast<Dane*>(dane);
    char c;
    // Reading byte by byte, unbuffered, leaves any further line in the descriptor when this
    // returns after one command, so the loop calls again for it.
    while (read(fd, &c, 1) == 1) {
        if (c != '\n') {
            // Keeps 255 characters and room for the closing zero; the rest of a longer line is
            // dropped.
            if (d->dlugosc + 1 < sizeof d->linia)
                d->linia[d->dlugosc++] = c;
            continue;
        }
        d->linia[d->dlugosc] = 0;
        d->dlugosc = 0;
        int x = 0, y = 0;
        // Both numbers must parse before the pointer moves. A line that matches no command is
        // ignored.
        if (std::sscanf(d->linia, "kursor %d %d", &x, &y) == 2) {
            d->kx = x;
            d->ky = y;
        } else if (!std::strcmp(d->linia, "poza")) {
            d->kx = d->ky = -1;
        } else if (!std::strcmp(d->linia, "tylko")) {
            d->tylko = true;
        } else if (!std::strcmp(d->linia, "pelne")) {
            d->tylko = false;
        }
        return;
    }
    pw_main_loop_quit(d->petla); // input closed: the test is over
}
} // namespace

int main(int argc, char* argv[]) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: producent NR WIDTH HEIGHT FPS\n");
        return 2;
    }
    Dane d;
    d.nr = std::atoi(argv[1]);
    d.szer = std::atoi(argv[2]);
    d.wys = std::atoi(argv[3]);
    d.fps = std::atoi(argv[4]);
    pw_init(&argc, &argv);
    d.petla = pw_main_loop_new(nullptr);
    pw_loop* petla = pw_main_loop_get_loop(d.petla);
    pw_context* kontekst = pw_context_new(petla, nullptr, 0);
    pw_core* rdzen = pw_context_connect(kontekst, nullptr, 0);
    if (!rdzen) {
        std::fprintf(stderr, "producent: cannot connect to PipeWire\n");
        return 1;
    }
    d.zegar = pw_loop_add_timer(petla, takt, &d);
    pw_loop_add_io(petla, 0, SPA_IO_IN | SPA_IO_HUP, false, polecenie, &d);
    // Static because the listener keeps a pointer to this table, not a copy.
    static const pw_stream_events zdarzenia = [] {
        pw_stream_events z{};
        z.version = PW_VERSION_STREAM_EVENTS;
        z.state_changed = stan;
        z.param_changed = parametr;
        z.add_buffer = nowy_bufor;
        return z;
    }();
    char nazwa[64];
    std::snprintf(nazwa, sizeof nazwa, "pelmora-test-ekran-%d", d.nr);
    d.strumien = pw_stream_new(rdzen, nazwa,
                               pw_properties_new(PW_KEY_MEDIA_CLASS, "Video/Source", PW_KEY_MEDIA_ROLE,
                                                 "Screen", PW_KEY_NODE_NAME, nazwa, nullptr));
    pw_stream_add_listener(d.strumien, &d.sluchacz, &zdarzenia, &d);
    std::uint8_t bufor[1024];
    spa_pod_builder b{};
    spa_pod_builder_init(&b, bufor, sizeof bufor);
    const spa_rectangle rozmiar{std::uint32_t(d.szer), std::uint32_t(d.wys)};
    // A frame rate of 0/1 means variable; the limit is negotiated as maxFramerate, from 1/1 up to
    // FPS, with FPS preferred.
    const spa_fraction zero{0, 1}, tempo{std::uint32_t(d.fps), 1}, jeden{1, 1};
    const spa_pod* params[1];
    params[0] = static_cast<const spa_pod*>(spa_pod_builder_add_object(
        &b, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat, SPA_FORMAT_mediaType,
        SPA_POD_Id(SPA_MEDIA_TYPE_video), SPA_FORMAT_mediaSubtype, SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw),
        SPA_FORMAT_VIDEO_format, SPA_POD_Id(SPA_VIDEO_FORMAT_BGRx), SPA_FORMAT_VIDEO_size,
        SPA_POD_Rectangle(&rozmiar), SPA_FORMAT_VIDEO_framerate, SPA_POD_Fraction(&zero),
        SPA_FORMAT_VIDEO_maxFramerate, SPA_POD_CHOICE_RANGE_Fraction(&tempo, &jeden, &tempo)));
    // As driver, the stream sets the pace by its own timer. MAP_BUFFERS has PipeWire map the
    // memory, which gives nowy_bufor its pointer in datas[0].data.
    pw_stream_connect(d.strumien, PW_DIRECTION_OUTPUT, PW_ID_ANY,
                      pw_stream_flags(PW_STREAM_FLAG_DRIVER | PW_STREAM_FLAG_MAP_BUFFERS), params, 1);
    pw_main_loop_run(d.petla);
    // Each object goes before the one it was made from: stream, core, context, loop.
    pw_stream_destroy(d.strumien);
    pw_core_disconnect(rdzen);
    pw_context_destroy(kontekst);
    pw_main_loop_destroy(d.petla);
    pw_deinit();
    return 0;
}
