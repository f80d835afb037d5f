/*
 * Runs a background thread that pushes blocks of noise through a PluginInstance until the object
 * is destroyed. The destructor clears the flag and joins the thread, and blocksProcessed reads an
 * atomic count.
 */
#include "AudioThread.h"

#include <random>
#include <vector>

AudioThread::AudioThread (PluginInstance& instanceToProcess, int blockSize)
    : instance (instanceToProcess), thread ([this, blockSize] { run (blockSize); })
{
}

AudioThread::~AudioThread()
{
    running = false;
    thread.join();
}

void AudioThread::run (int blockSize)
{
    std::vector<float> left ((size_t) blockSize), right ((size_t) blockSize);
    // Seed 1 gives the same noise on every run.
    std::minstd_rand noise (1);
    std::uniform_real_distribution<float> sample (-0.5f, 0.5f);

    while (running)
    {
        for (size_t i = 0; i < left.size(); ++i)
            left[i] = right[i] = sample (noise);

        instance.process (left, right);
        ++processed;
    }
}
