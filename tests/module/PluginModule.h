#pragma once

#include <pluginterfaces/base/ipluginbase.h>

#include <string>

// The built bundle, loaded as a host loads it: the platform's library loader,
// the module entry point, then GetPluginFactory.
class PluginModule
{
public:
    // Loads the module named by the CORVEL_MODULE environment variable.
    PluginModule();
    // Loads the module file at the given path.
    explicit PluginModule (const std::string& path);
    ~PluginModule();

    PluginModule (const PluginModule&) = delete;
    PluginModule& operator= (const PluginModule&) = delete;

    bool isLoaded() const { return handle != nullptr; }
    const std::string& getLoadError() const { return loadError; }

    // Looks up an exported function; null when the module does not export it.
    void* findExport (const char* name) const;

    // A new factory from GetPluginFactory; the caller releases it.
    Steinberg::IPluginFactory* createFactory() const;

private:
    void open (const char* path);

    void* handle = nullptr;
    std::string loadError;
};
