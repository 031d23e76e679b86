#pragma once
// The screen-cast streams a portal opened, received over PipeWire on a thread loop of their own:
// each buffer's pixels and pointer go into a MagazynKlatek, which keeps only the newest of each.
#include "screen/wayland/klatki.h"
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

struct pw_thread_loop;
struct pw_context;
struct pw_core;
struct PipeWire;

class StrumienieEkranu {
public:
    // Frames a second asked for: the window reads the screen about 14 times a second.
    static constexpr int klatekNaSekunde = 15;

    // Connects over `fd` (taken over, closed in any case) to the nodes `wezly`, in the order of
    // the streams set in `magazyn`. Nothing, with the reason in `powod`, where PipeWire fails.
    static std::unique_ptr<StrumienieEkranu> polacz(int fd, const std::vector<std::uint32_t>& wezly,
                                                    MagazynKlatek& magazyn, QString* powod);
    ~StrumienieEkranu();
    StrumienieEkranu(const StrumienieEkranu&) = delete;
    StrumienieEkranu& operator=(const StrumienieEkranu&) = delete;

    // Whether a stream has ended or failed (the desktop stopped the cast).
    bool przerwane() const { return przerwane_; }

    struct Strumien; // one stream and its listener, used by the callbacks

private:
    StrumienieEkranu(const PipeWire& pw, MagazynKlatek& magazyn);

    const PipeWire& pw_;
    MagazynKlatek& magazyn_;
    pw_thread_loop* petla_ = nullptr;
    pw_context* kontekst_ = nullptr;
    pw_core* rdzen_ = nullptr;
    std::vector<std::unique_ptr<Strumien>> strumienie_;
    std::atomic<bool> przerwane_ = false;
};
