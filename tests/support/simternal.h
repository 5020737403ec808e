#pragma once
// A simulated Ternal controller: the maker's vendor id, product id 0x2135 +
// box index. Replies queue per handle in arrival order, so an answer nobody
// reads is what the next read on that handle gets: the handshake is answered
// (FE 33), which the link's first firmware query then reads. It answers the
// firmware query (33 50 major minor patch) and the speed query (33 51 port
// x x low high), acknowledges LED pages and duties with their command bytes
// (or with a speed reply when told to), and records what it receives: LED
// pages, duties and default-mode frames, each with its arrival time.

#include "simcontroller.h"

#include <chrono>
#include <thread>
#include <vector>

namespace simusb {

class SimTernal : public SimController
{
public:
    explicit SimTernal(int box);

    static std::string pathFor(int box);

    std::vector<Bytes> onWrite(const Bytes& data) override;

    Bytes speedReply(int port, std::size_t size = 65) const { return SimController::speedReply(port, size); }

    std::atomic<bool> answerHandshake{true};
    std::atomic<bool> answerFirmware{true};
    std::atomic<bool> speedAfterPage{false};       // LED pages and duties answer 33 51 too

    struct Received {
        Bytes data;
        std::chrono::steady_clock::time_point at;
        std::thread::id thread;
    };
    // LED pages (32 52 p 24 ...), duties (32 51 p 01 percent) and default-mode
    // frames (32 52 p 4D 03 01), in arrival order.
    std::vector<Received> pages() const;
    std::vector<Received> duties() const;
    std::vector<Received> modeFrames() const;
    void clearReceived();

private:
    std::vector<Received> m_pages;
    std::vector<Received> m_duties;
    std::vector<Received> m_modeFrames;
};

std::shared_ptr<SimTernal> addTernal(int box);

} // namespace simusb
