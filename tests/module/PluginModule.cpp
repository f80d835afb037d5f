/*
 * Loads a plug-in library with the platform loader, then calls its module entry point. The entry
 * point is InitDll on Windows and ModuleEntry, given the library handle, elsewhere. When loading
 * or entry fails, the object keeps a readable error and a null handle, so isLoaded() is false and
 * the destructor does nothing. Otherwise the destructor calls the optional exit function before
 * unloading, and createFactory looks up GetPluginFactory in the loaded library.
 */
#include "PluginModule.h"

#include <cstdlib>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace
{
#if defined(_WIN32)
void* openLibrary (const char* path, std::string& error)
{
    auto* module = LoadLibraryA (path);
    if (module == nullptr)
        error = "LoadLibrary failed with error " + std::to_string (GetLastError());
    return reinterpret_cast<void*> (module);
}

void* findSymbol (void* library, const char* name)
{
    return reinterpret_cast<void*> (GetProcAddress (static_cast<HMODULE> (library), name));
}

void closeLibrary (void* library) { FreeLibrary (static_cast<HMODULE> (library)); }

bool enterModule (void* library)
{
    using InitDll = bool (*)();
    auto* init = reinterpret_cast<InitDll> (findSymbol (library, "InitDll"));
    return init != nullptr && init();
}

void exitModule (void* library)
{
    using ExitDll = bool (*)();
    if (auto* exit = reinterpret_cast<ExitDll> (findSymbol (library, "ExitDll")))
        exit();
}
#else
void* openLibrary (const char* path, std::string& error)
{
    // RTLD_NOW resolves every symbol at load, so an unresolved import fails here rather than at
    // first call; RTLD_LOCAL keeps the library's symbols out of later lookups.
    auto* library = dlopen (path, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        error = dlerror();
    return library;
}

void* findSymbol (void* library, const char* name) { return dlsym (library, name); }

void closeLibrary (void* library) { dlclose (library); }

bool enterModule (void* library)
{
    using ModuleEntry = bool (*) (void*);
    auto* entry = reinterpret_cast<ModuleEntry> (findSymbol (library, "ModuleEntry"));
    return entry != nullptr && entry (library);
}

void exitModule (void* library)
{
    using ModuleExit = bool (*)();
    // The exit function is optional; a module without one is just unloaded.
    if (auto* exit = reinterpret_cast<ModuleExit> (findSymbol (library, "ModuleExit")))
        exit();
}
#endif
} // namespace

PluginModule::PluginModule()
{
    // Without the environment variable, handle stays null and loadError explains why.
    const char* path = std::getenv ("CORVEL_MODULE");
    if (path == nullptr)
    {
        loadError = "CORVEL_MODULE is not set";
        return;
    }

    open (path);
}

PluginModule::PluginModule (const std::string& path)
{
    open (path.c_str());
}

void PluginModule::open (const char* path)
{
    handle = openLibrary (path, loadError);
    // A failed entry point overwrites the loader's message and unloads at once, so the exit
    // function is never called for a module that never entered.
    if (handle != nullptr && ! enterModule (handle))
    {
        loadError = "the module's entry point failed";
        closeLibrary (handle);
        handle = nullptr;
    }
}

PluginModule::~PluginModule()
{
    if (handle == nullptr)
        return;

    // Exit runs while the code is still mapped, before the library is closed.
    exitModule (handle);
    closeLibrary (handle);
}

void* PluginModule::findExport (const char* name) const
{
    return handle != nullptr ? findSymbol (handle, name) : nullptr;
}

Steinberg::IPluginFactory* PluginModule::createFactory() const
{
    using GetFactory = Steinberg::IPluginFactory* (PLUGIN_API*) ();
    // The caller owns the returned factory; PluginInstance::shutDown releases it.
    auto* getFactory = reinterpret_cast<GetFactory> (findExport ("GetPluginFactory"));
    return getFactory != nullptr ? getFactory() : nullptr;
}
