// What only a Windows host sees of the module: the PE file's exports and
// resources, the version resource as the version API reads it back, the
// manifest, and the class IDs read as COM GUIDs.
#include "PluginInstance.h"
#include "WindowsVersionBlock.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

using namespace Steinberg;

// The byte tables of the factory tests assume the COM layout on Windows.
static_assert (COM_COMPATIBLE, "the SDK must lay class IDs out as COM GUIDs on Windows");

namespace
{
// Finds the loaded module from the address of its GetPluginFactory export. The reference count is
// left unchanged, so nothing here has to free the handle. The handle is the image's base address,
// which inImage adds offsets to.
HMODULE moduleHandle()
{
    HMODULE module = nullptr;
    GetModuleHandleExA (GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                        static_cast<LPCSTR> (loadedModule().findExport ("GetPluginFactory")),
                        &module);
    return module;
}

std::wstring modulePath()
{
    // The buffer starts at MAX_PATH characters. The call returns the length it copied, which trims
    // the string, or 0 on failure, which empties it.
    std::wstring path (MAX_PATH, L'\0');
    path.resize (GetModuleFileNameW (moduleHandle(), path.data(), static_cast<DWORD> (path.size())));
    return path;
}

// Turns a relative virtual address into a pointer into the mapped image. This works because the
// loader places each section at its virtual address.
template <typename Structure>
const Structure* inImage (DWORD relativeAddress)
{
    return reinterpret_cast<const Structure*> (reinterpret_cast<const BYTE*> (moduleHandle()) + relativeAddress);
}

const IMAGE_NT_HEADERS64& peHeaders()
{
    // The DOS header at offset 0 gives, in e_lfanew, the offset of the NT headers. They are read
    // with the 64-bit layout, which the first test backs up by checking the machine type.
    return *inImage<IMAGE_NT_HEADERS64> (static_cast<DWORD> (inImage<IMAGE_DOS_HEADER> (0)->e_lfanew));
}

// Resource IDs and types are small integers; EnumResource* hands them over
// as pointer-sized values.
using ResourceIds = std::vector<ULONG_PTR>;

// The last argument carries the ResourceIds list to append to, and TRUE continues the enumeration.
// For a type given by number, the pointer value is the number itself.
BOOL CALLBACK collectType (HMODULE, LPWSTR type, LONG_PTR ids)
{
    reinterpret_cast<ResourceIds*> (ids)->push_back (reinterpret_cast<ULONG_PTR> (type));
    return TRUE;
}

// Same pattern for resource names: a numbered resource arrives as its ID.
BOOL CALLBACK collectName (HMODULE, LPCWSTR, LPWSTR name, LONG_PTR ids)
{
    reinterpret_cast<ResourceIds*> (ids)->push_back (reinterpret_cast<ULONG_PTR> (name));
    return TRUE;
}

// Languages arrive as plain WORDs, so no cast from a pointer is needed.
BOOL CALLBACK collectLanguage (HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR ids)
{
    reinterpret_cast<ResourceIds*> (ids)->push_back (language);
    return TRUE;
}

// Reads resource 2 of type 24, which the resource test expects to be the manifest, and returns
// empty if it is absent. The data is not zero-terminated, so the length comes from SizeofResource.
std::string manifestText()
{
    auto* resource = FindResourceW (moduleHandle(), MAKEINTRESOURCEW (2), MAKEINTRESOURCEW (24));
    if (resource == nullptr)
        return {};

    auto* data = static_cast<const char*> (LockResource (LoadResource (moduleHandle(), resource)));
    return std::string (data, SizeofResource (moduleHandle(), resource));
}

// The opening tag of the first element with this name, attributes included.
std::string openingTag (const std::string& xml, const std::string& element)
{
    // The trailing space means only tags with attributes match, and it rules out longer names with
    // the same prefix. The tag is cut just before its '>'. If no '>' follows, npos minus start
    // reaches past the end, and substr keeps the rest of the text.
    const auto start = xml.find ("<" + element + " ");
    return start == std::string::npos ? std::string() : xml.substr (start, xml.find ('>', start) - start);
}

bool contains (const std::string& text, const std::string& part) { return text.find (part) != std::string::npos; }

// Reads the module's version data through the version API and parses it. The nodes hold their own
// strings, but the caller keeps storage for VerQueryValueW. Returns an empty block if the size
// query gives 0 or the read fails.
VersionBlock readVersionBlock (std::vector<BYTE>& storage)
{
    const auto path = modulePath();
    DWORD ignored = 0;
    storage.resize (GetFileVersionInfoSizeW (path.c_str(), &ignored));
    if (storage.empty() || ! GetFileVersionInfoW (path.c_str(), 0, static_cast<DWORD> (storage.size()), storage.data()))
        return {};
    return parseVersionBlock (storage.data());
}

std::vector<std::wstring> keysOf (const VersionBlock& block)
{
    std::vector<std::wstring> keys;
    for (const auto& child : block.children)
        keys.push_back (child.key);
    return keys;
}

// The helpers dereference the module handle, so every test first requires the module loaded and
// its handle found.
class WindowsModuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (loadedModule().isLoaded()) << loadedModule().getLoadError();
        ASSERT_NE (moduleHandle(), nullptr);
    }
};
} // namespace

TEST_F (WindowsModuleTest, IsA64BitDllInsideTheBundle)
{
    EXPECT_EQ (peHeaders().Signature, IMAGE_NT_SIGNATURE);
    EXPECT_EQ (peHeaders().FileHeader.Machine, IMAGE_FILE_MACHINE_AMD64);
    // A set IMAGE_FILE_DLL bit marks the image as a DLL rather than an executable.
    EXPECT_NE (peHeaders().FileHeader.Characteristics & IMAGE_FILE_DLL, 0);

    const std::wstring bundlePath = L"\\CorvelOne.vst3\\Contents\\x86_64-win\\CorvelOne.vst3";
    const auto path = modulePath();
    // Without this guard, a shorter path would make the offset below wrap around, and substr would
    // throw instead of failing the test.
    ASSERT_GE (path.size(), bundlePath.size());
    EXPECT_EQ (path.substr (path.size() - bundlePath.size()), bundlePath);
}

TEST_F (WindowsModuleTest, ExportsExactlyTheThreeEntryPointsByName)
{
    // The directory holds a relative address, and 0 would mean the image exports nothing.
    const auto& directory = peHeaders().OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    ASSERT_NE (directory.VirtualAddress, 0u);
    const auto& exports = *inImage<IMAGE_EXPORT_DIRECTORY> (directory.VirtualAddress);

    EXPECT_STREQ (inImage<char> (exports.Name), "CorvelOne.vst3");
    // NumberOfFunctions counts every exported address and NumberOfNames only the named ones. Three
    // functions together with the three names below mean each export has a name.
    EXPECT_EQ (exports.NumberOfFunctions, 3u) << "no export may be reachable by ordinal only";

    std::vector<std::string> names;
    // AddressOfNames is an array of relative addresses, one for each zero-terminated name.
    for (DWORD i = 0; i < exports.NumberOfNames; ++i)
        names.emplace_back (inImage<char> (inImage<DWORD> (exports.AddressOfNames)[i]));

    // The export table lists its names in ascending order.
    EXPECT_EQ (names, (std::vector<std::string> { "ExitDll", "GetPluginFactory", "InitDll" }));
}

TEST_F (WindowsModuleTest, InitDllAndExitDllOnlyReturnTrue)
{
    using ModuleCall = bool (*)();
    auto* initDll = reinterpret_cast<ModuleCall> (loadedModule().findExport ("InitDll"));
    auto* exitDll = reinterpret_cast<ModuleCall> (loadedModule().findExport ("ExitDll"));
    ASSERT_NE (initDll, nullptr);
    ASSERT_NE (exitDll, nullptr);

    // Paired as a host pairs them, so the module stays entered for the other tests.
    for (int call = 0; call < 3; ++call)
    {
        EXPECT_TRUE (initDll());
        EXPECT_TRUE (exitDll());
    }

    // A new instance after the init and exit calls shows the module is still usable.
    PluginInstance instance;
    EXPECT_TRUE (instance.isValid()) << "the module must still create instances";
}

TEST_F (WindowsModuleTest, HoldsOnlyAVersionResourceAndAManifest)
{
    ResourceIds types;
    EnumResourceTypesW (moduleHandle(), collectType, reinterpret_cast<LONG_PTR> (&types));
    // Compared as a whole list, so an extra type fails. A type given by name would show up as a
    // pointer value, not a small number, and fail too.
    EXPECT_EQ (types, (ResourceIds { 16, 24 })) << "RT_VERSION and RT_MANIFEST";

    struct Expected
    {
        ULONG_PTR type;
        ULONG_PTR id;
    };

    // Each type must hold exactly one resource, with the expected ID.
    for (auto expected : { Expected { 16, 1 }, Expected { 24, 2 } })
    {
        SCOPED_TRACE ("resource type " + std::to_string (expected.type));
        ResourceIds ids;
        EnumResourceNamesW (moduleHandle(), MAKEINTRESOURCEW (expected.type), collectName, reinterpret_cast<LONG_PTR> (&ids));
        EXPECT_EQ (ids, ResourceIds { expected.id });
    }

    ResourceIds languages;
    // Only the languages of version resource 1 are checked.
    EnumResourceLanguagesW (moduleHandle(), MAKEINTRESOURCEW (16), MAKEINTRESOURCEW (1), collectLanguage,
                            reinterpret_cast<LONG_PTR> (&languages));
    EXPECT_EQ (languages, ResourceIds { 0x0409 }) << "U.S. English";
}

TEST_F (WindowsModuleTest, VersionApiReadsTheFixedVersionInfo)
{
    std::vector<BYTE> storage;
    // The root key shows the data was read and parsed. storage then stays alive for the version
    // API queries below.
    ASSERT_EQ (readVersionBlock (storage).key, L"VS_VERSION_INFO");

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT size = 0;
    // The query "\\" selects the root's fixed information. Its size must equal the structure's
    // size before its fields are read.
    ASSERT_TRUE (VerQueryValueW (storage.data(), L"\\", reinterpret_cast<void**> (&fixed), &size));
    ASSERT_EQ (size, sizeof (VS_FIXEDFILEINFO));

    // The fixed signature every VS_FIXEDFILEINFO carries.
    EXPECT_EQ (fixed->dwSignature, 0xFEEF04BDu);
    // The MS word holds the major number in its high 16 bits and the minor in its low 16 bits, so
    // 1.2 reads 0x00010002.
    EXPECT_EQ (fixed->dwFileVersionMS, 0x00010002u) << "file version 1.2";
    EXPECT_EQ (fixed->dwFileVersionLS, 0x00000000u) << "file version .0.0";
    // Every other field must be zero, and each name labels the failure it belongs to.
    const std::pair<const char*, DWORD> zeroFields[] {
        { "product version 0.0", fixed->dwProductVersionMS },
        { "product version .0.0", fixed->dwProductVersionLS },
        { "file flags mask", fixed->dwFileFlagsMask },
        { "file flags", fixed->dwFileFlags },
        { "operating system", fixed->dwFileOS },
        { "file type", fixed->dwFileType },
        { "file subtype", fixed->dwFileSubtype },
        { "file date (high)", fixed->dwFileDateMS },
        { "file date (low)", fixed->dwFileDateLS },
    };
    for (const auto& [name, value] : zeroFields)
        EXPECT_EQ (value, 0u) << name;

    WORD* translation = nullptr;
    // Translation is an array of WORD pairs, each a language followed by a code page.
    ASSERT_TRUE (VerQueryValueW (storage.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**> (&translation), &size));
    ASSERT_EQ (size, 2 * sizeof (WORD)) << "exactly one language and code page pair";
    EXPECT_EQ (translation[0], 0x0409);
    EXPECT_EQ (translation[1], 1252);
}

TEST_F (WindowsModuleTest, VersionBlockHoldsExactlyTheFiveStringsInOrder)
{
    std::vector<BYTE> storage;
    const auto root = readVersionBlock (storage);
    // Comparing whole lists checks the order and the absence of extra entries, which queries by
    // name cannot show.
    ASSERT_EQ (keysOf (root), (std::vector<std::wstring> { L"StringFileInfo", L"VarFileInfo" }));

    // Indexing is valid only because the assertion above fixed the child count at two.
    const auto& stringFileInfo = root.children[0];
    // The table name is the language and code page in hexadecimal: 0409 and 04E4, which is 1252.
    ASSERT_EQ (keysOf (stringFileInfo), std::vector<std::wstring> { L"040904E4" });

    const std::vector<std::pair<std::wstring, std::wstring>> expected {
        { L"CompanyName", L"HaldmarkPlugins" },
        { L"FileDescription", L"CorvelOne" },
        { L"FileVersion", L"1.2.0" },
        { L"ProductName", L"CorvelOne" },
        { L"ProductVersion", L"1.2.0" },
    };

    std::vector<std::pair<std::wstring, std::wstring>> strings;
    // The strings are the children of the single table checked above.
    for (const auto& entry : stringFileInfo.children[0].children)
        strings.emplace_back (entry.key, entry.text);
    EXPECT_EQ (strings, expected);

    // The version API finds each string under the table's name, too.
    for (const auto& [key, value] : expected)
    {
        wchar_t* text = nullptr;
        UINT length = 0;
        const auto query = L"\\StringFileInfo\\040904E4\\" + key;
        ASSERT_TRUE (VerQueryValueW (storage.data(), query.c_str(), reinterpret_cast<void**> (&text), &length));
        // text points into storage, so it stays valid as long as storage lives.
        EXPECT_EQ (std::wstring (text), value);
    }

    const auto& varFileInfo = root.children[1];
    ASSERT_EQ (keysOf (varFileInfo), std::vector<std::wstring> { L"Translation" });
    // The value is little-endian words: 09 04 is 0x0409, and E4 04 is 0x04E4, which is 1252.
    EXPECT_EQ (varFileInfo.children[0].bytes, (std::vector<unsigned char> { 0x09, 0x04, 0xE4, 0x04 }))
        << "language 0x0409, code page 1252";
}

TEST_F (WindowsModuleTest, ManifestRunsAsInvokerWithCommonControlsSix)
{
    const auto manifest = manifestText();
    ASSERT_FALSE (manifest.empty());

    const auto executionLevel = openingTag (manifest, "requestedExecutionLevel");
    EXPECT_TRUE (contains (executionLevel, "level=\"asInvoker\"")) << executionLevel;
    EXPECT_TRUE (contains (executionLevel, "uiAccess=\"false\"")) << executionLevel;

    const auto commonControls = openingTag (manifest, "assemblyIdentity");
    // Attributes are matched as substrings in any order. Only the first assemblyIdentity tag in
    // the manifest is examined.
    for (const char* attribute : { "type=\"win32\"", "name=\"Microsoft.Windows.Common-Controls\"",
                                   "version=\"6.0.0.0\"", "processorArchitecture=\"*\"" })
        EXPECT_TRUE (contains (commonControls, attribute)) << commonControls;

    // The loader's own parser must accept the manifest and resolve its dependency.
    ACTCTXW context {};
    context.cbSize = sizeof (context);
    // Builds the activation context from manifest resource 2 of the loaded module, while lpSource
    // still names the module's file.
    context.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
    context.hModule = moduleHandle();
    context.lpResourceName = MAKEINTRESOURCEW (2);
    const auto path = modulePath();
    context.lpSource = path.c_str();
    // On failure the call returns INVALID_HANDLE_VALUE, and GetLastError gives the reason.
    auto activationContext = CreateActCtxW (&context);
    ASSERT_NE (activationContext, INVALID_HANDLE_VALUE) << "error " << GetLastError();
    ReleaseActCtx (activationContext);
}

TEST_F (WindowsModuleTest, ClassIdsReadAsGuidsWithTheCodesInTheLastEightBytes)
{
    struct Expected
    {
        unsigned long data1;
        unsigned short data2, data3;
    };

    // The expected first three GUID fields, one entry per class index. Both classes share the last
    // eight bytes checked below.
    const Expected expected[] { { 0xABCDEF01, 0x9182, 0xFAEB }, { 0xABCDEF01, 0x1234, 0xABCD } };

    auto* factory = loadedModule().createFactory();
    ASSERT_NE (factory, nullptr);

    for (int32 index = 0; index < 2; ++index)
    {
        SCOPED_TRACE ("class index " + std::to_string (index));
        PClassInfo info {};
        ASSERT_EQ (factory->getClassInfo (index, &info), kResultOk);

        GUID guid {};
        // The 16-byte class ID is copied over a GUID, whose layout the static_assert on
        // COM_COMPATIBLE ties to it. Data1 to Data3 are then read in the machine's byte order.
        std::memcpy (&guid, info.cid, sizeof (guid));
        EXPECT_EQ (guid.Data1, expected[index].data1);
        EXPECT_EQ (guid.Data2, expected[index].data2);
        EXPECT_EQ (guid.Data3, expected[index].data3);
        // Data4 has no terminator, so it is compared as exactly eight characters.
        EXPECT_EQ (std::string (reinterpret_cast<const char*> (guid.Data4), 8), "HdmkCrv1");
    }

    factory->release();
}
