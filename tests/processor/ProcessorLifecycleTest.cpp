#include "processor/CorvelAudioProcessor.h"

#include <gtest/gtest.h>

TEST (ProcessorLifecycle, AnswersFixedQuestions)
{
    CorvelAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Corvel-One");
}
