#pragma once

#include "PluginInstance.h"

#include <atomic>
#include <thread>

// Runs a host's audio thread: blocks of noise through the instance until stopped.
class AudioThread
{
public:
    AudioThread (PluginInstance& instanceToProcess, int blockSize);
    ~AudioThread();

    AudioThread (const AudioThread&) = delete;
    AudioThread& operator= (const AudioThread&) = delete;

    int blocksProcessed() const { return processed; }

private:
    void run (int blockSize);

    PluginInstance& instance;
    std::atomic<bool> running { true };
    std::atomic<int> processed { 0 };
    std::thread thread;
};
