#pragma once

#include "HostObject.h"

#include <pluginterfaces/gui/iplugview.h>

#include <vector>

// The frame around an embedded view: it grants every size the view asks for
// and keeps the requests for the test to look at.
template <typename... OtherInterfaces>
class SizeGrantingFrame : public HostObject<Steinberg::IPlugFrame, OtherInterfaces...>
{
public:
    Steinberg::tresult PLUGIN_API resizeView (Steinberg::IPlugView* view, Steinberg::ViewRect* newSize) override
    {
        if (view == nullptr || newSize == nullptr)
            return Steinberg::kInvalidArgument;

        requestedSizes.push_back (*newSize);
        return view->onSize (newSize);
    }

    std::vector<Steinberg::ViewRect> requestedSizes;
};
