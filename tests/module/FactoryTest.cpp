/*
 * Checks the module's factory as a host sees it: the vendor and class descriptions in all three
 * info forms, the refusal of unknown IDs, and that every factory request yields a new object. The
 * FactoryTest fixture gets a factory from the module that is already loaded and queries its second
 * and third interface versions. TearDown releases those two first and then expects the base
 * reference to be the last one. The race test instead copies the module file in each round, so
 * every load starts fresh, and has many threads ask for factories at once.
 */
#include "AsciiText.h"
#include "PluginInstance.h"
#include "PluginModule.h"

#include <gtest/gtest.h>
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/vsttypes.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace Steinberg;

namespace
{
using ClassId = std::array<unsigned char, 16>;

// The class IDs' four words are fixed; their byte order follows the SDK's layout
// for the platform (a COM GUID on Windows, most significant byte first elsewhere).
#if COM_COMPATIBLE
const ClassId componentId { 0x01, 0xEF, 0xCD, 0xAB, 0x82, 0x91, 0xEB, 0xFA, 'H', 'd', 'm', 'k', 'C', 'r', 'v', '1' };
const ClassId controllerId { 0x01, 0xEF, 0xCD, 0xAB, 0x34, 0x12, 0xCD, 0xAB, 'H', 'd', 'm', 'k', 'C', 'r', 'v', '1' };
#else
const ClassId componentId { 0xAB, 0xCD, 0xEF, 0x01, 0x91, 0x82, 0xFA, 0xEB, 'H', 'd', 'm', 'k', 'C', 'r', 'v', '1' };
const ClassId controllerId { 0xAB, 0xCD, 0xEF, 0x01, 0x12, 0x34, 0xAB, 0xCD, 'H', 'd', 'm', 'k', 'C', 'r', 'v', '1' };
#endif

// Copies the 16 raw bytes of a TUID into an array, so that IDs compare with == and gtest can print
// them on a mismatch.
ClassId toClassId (const TUID cid)
{
    ClassId id {};
    std::memcpy (id.data(), cid, id.size());
    return id;
}

// True only when every byte of the array is zero, including bytes past the first terminator. This
// shows the factory cleared the field rather than leaving the 0x55 fill in place.
template <size_t size>
bool isZeroFilled (const char (&field)[size])
{
    for (auto c : field)
        if (c != 0)
            return false;
    return true;
}

// expectedClasses gives the order the factory must report its classes in: the component at index 0
// and the controller at index 1.
struct ExpectedClass
{
    ClassId cid;
    const char* category;
};

const ExpectedClass expectedClasses[] {
    { componentId, kVstAudioEffectClass },
    { controllerId, kVstComponentControllerClass },
};

// A copy of the built module under a name of its own, so that loading it
// starts from a freshly loaded module whatever the test process loaded before.
class FreshModuleFile
{
public:
    // The copy's name is built from the round number and the original's extension, so round 7 of a
    // ".so" module gives a name ending in "-7.so". The environment variable must be set, because a
    // path cannot be built from a null pointer. overwrite_existing replaces a file that an earlier
    // run left behind.
    explicit FreshModuleFile (int number)
    {
        const std::filesystem::path original (std::getenv ("CORVEL_MODULE"));
        path = std::filesystem::temp_directory_path()
               / ("corvel-factory-race-" + std::to_string (number) + original.extension().string());
        std::filesystem::copy_file (original, path, std::filesystem::copy_options::overwrite_existing);
    }

    // The race test declares the file before the module, so the module is destroyed first and the
    // file is removed only after that.
    ~FreshModuleFile() { std::filesystem::remove (path); }

    // Copying is deleted so that exactly one object removes the file.
    FreshModuleFile (const FreshModuleFile&) = delete;
    FreshModuleFile& operator= (const FreshModuleFile&) = delete;

    std::string string() const { return path.string(); }

private:
    std::filesystem::path path;
};

// Every thread waits at the start line, then they all call GetPluginFactory at once.
std::vector<IPluginFactory*> raceForFactories (const PluginModule& module, int threadCount)
{
    // Each thread writes only its own slot, so the vector needs no lock. The joins below make
    // every write visible before the vector is returned.
    std::vector<IPluginFactory*> factories (size_t (threadCount), nullptr);
    std::atomic<int> waiting { threadCount };
    std::vector<std::thread> threads;

    for (size_t i = 0; i < factories.size(); ++i)
        threads.emplace_back ([&, i]
        {
            // Each thread decrements the shared counter and then spins until it reaches zero. With
            // 16 threads, the last decrement, from 1 to 0, releases all of them together, so no
            // call to createFactory starts early.
            for (--waiting; waiting.load() > 0;)
                std::this_thread::yield();

            factories[i] = module.createFactory();
        });

    for (auto& thread : threads)
        thread.join();

    return factories;
}

// Both structs are zero-initialised before they are filled, so bytes the calls leave untouched
// compare equal and only differing content makes memcmp fail.
bool describeTheSame (IPluginFactory& a, IPluginFactory& b)
{
    PFactoryInfo infoA {}, infoB {};
    a.getFactoryInfo (&infoA);
    b.getFactoryInfo (&infoB);

    // Class counts must match before the loop, because the loop indexes both factories up to a's
    // count.
    if (std::memcmp (&infoA, &infoB, sizeof (infoA)) != 0 || a.countClasses() != b.countClasses())
        return false;

    for (int32 index = 0; index < a.countClasses(); ++index)
    {
        PClassInfo classA {}, classB {};
        a.getClassInfo (index, &classA);
        b.getClassInfo (index, &classB);

        if (std::memcmp (&classA, &classB, sizeof (classA)) != 0)
            return false;
    }

    return true;
}
class FactoryTest : public ::testing::Test
{
protected:
    // The load error is streamed on failure, so a failing setup says why the module did not load.
    // Both interface queries run before either is asserted.
    void SetUp() override
    {
        ASSERT_TRUE (loadedModule().isLoaded()) << loadedModule().getLoadError();
        factory = loadedModule().createFactory();
        ASSERT_NE (factory, nullptr);
        factory->queryInterface (IPluginFactory2::iid, reinterpret_cast<void**> (&factory2));
        factory->queryInterface (IPluginFactory3::iid, reinterpret_cast<void**> (&factory3));
        ASSERT_NE (factory2, nullptr);
        ASSERT_NE (factory3, nullptr);
    }

    // Releasing the two queried references first leaves the base pointer holding the last
    // reference, so its release must return 0. The null checks cover a SetUp that stopped at a
    // failed assertion.
    void TearDown() override
    {
        for (FUnknown* object : std::initializer_list<FUnknown*> { factory3, factory2 })
            if (object != nullptr)
                object->release();

        if (factory != nullptr)
        {
            EXPECT_EQ (factory->release(), 0u) << "the factory must delete itself with the host's last reference";
        }
    }

    IPluginFactory* factory = nullptr;
    IPluginFactory2* factory2 = nullptr;
    IPluginFactory3* factory3 = nullptr;
};
} // namespace

TEST_F (FactoryTest, DescribesTheVendorWithEmptyContactFields)
{
    PFactoryInfo info;
    // Filling the struct with 0x55 before the call makes any untouched byte visible, so the checks
    // below show url and email were actively zeroed.
    std::memset (static_cast<void*> (&info), 0x55, sizeof (info));
    ASSERT_EQ (factory->getFactoryInfo (&info), kResultOk);
    EXPECT_STREQ (info.vendor, "HaldmarkPlugins");
    EXPECT_TRUE (isZeroFilled (info.url));
    EXPECT_TRUE (isZeroFilled (info.email));
    EXPECT_EQ (info.flags, PFactoryInfo::kUnicode);
    EXPECT_EQ (factory->getFactoryInfo (nullptr), kInvalidArgument);
}

TEST_F (FactoryTest, DescribesComponentAndControllerInAllThreeForms)
{
    ASSERT_EQ (factory->countClasses(), 2);

    // Each class is checked in its plain, version-2 and Unicode forms, which must agree on ID,
    // cardinality, category and the shared strings. narrow turns the wide strings into narrow ones
    // for the comparison.
    for (int32 index = 0; index < 2; ++index)
    {
        SCOPED_TRACE ("class index " + std::to_string (index));
        const auto& expected = expectedClasses[index];

        PClassInfo info {};
        ASSERT_EQ (factory->getClassInfo (index, &info), kResultOk);
        EXPECT_EQ (toClassId (info.cid), expected.cid);
        EXPECT_EQ (info.cardinality, PClassInfo::kManyInstances);
        EXPECT_STREQ (info.category, expected.category);
        EXPECT_STREQ (info.name, "Corvel-One");

        PClassInfo2 info2 {};
        ASSERT_EQ (factory2->getClassInfo2 (index, &info2), kResultOk);
        EXPECT_EQ (toClassId (info2.cid), expected.cid);
        EXPECT_EQ (info2.cardinality, PClassInfo::kManyInstances);
        EXPECT_STREQ (info2.category, expected.category);
        EXPECT_STREQ (info2.name, "Corvel-One");
        EXPECT_EQ (info2.classFlags, 0u);
        EXPECT_STREQ (info2.subCategories, "Fx|Dynamics");
        EXPECT_STREQ (info2.vendor, "HaldmarkPlugins");
        EXPECT_STREQ (info2.version, "1.2.0");
        // The module reports the SDK it was really built with.
        EXPECT_STREQ (info2.sdkVersion, kVstVersionString);

        PClassInfoW infoW {};
        ASSERT_EQ (factory3->getClassInfoUnicode (index, &infoW), kResultOk);
        EXPECT_EQ (toClassId (infoW.cid), expected.cid);
        EXPECT_EQ (infoW.cardinality, PClassInfo::kManyInstances);
        EXPECT_STREQ (infoW.category, expected.category);
        EXPECT_EQ (infoW.classFlags, 0u);
        EXPECT_STREQ (infoW.subCategories, "Fx|Dynamics");
        EXPECT_EQ (narrow (infoW.name), "Corvel-One");
        EXPECT_EQ (narrow (infoW.vendor), "HaldmarkPlugins");
        EXPECT_EQ (narrow (infoW.version), "1.2.0");
        EXPECT_EQ (narrow (infoW.sdkVersion), kVstVersionString);
    }

    // A null info pointer must be refused in each of the three forms.
    EXPECT_EQ (factory->getClassInfo (0, nullptr), kInvalidArgument);
    EXPECT_EQ (factory2->getClassInfo2 (0, nullptr), kInvalidArgument);
    EXPECT_EQ (factory3->getClassInfoUnicode (0, nullptr), kInvalidArgument);
}

TEST_F (FactoryTest, RefusesUnknownClassIdsWithoutCreatingAnything)
{
    ClassId unknown = componentId;
    // Flipping the lowest bit of the last byte gives an ID that differs from the component's by
    // one bit, so the factory must compare the whole ID.
    unknown[15] ^= 0x01;

    // Pointing object at itself gives it a non-null value, so the null check below shows that the
    // factory cleared it on refusal.
    void* object = &object;
    EXPECT_EQ (factory->createInstance (reinterpret_cast<FIDString> (unknown.data()), FUnknown::iid, &object), kNoInterface);
    EXPECT_EQ (object, nullptr);

    const TUID zeroInterface {};
    object = &object;
    EXPECT_EQ (factory->createInstance (reinterpret_cast<FIDString> (componentId.data()),
                                        reinterpret_cast<FIDString> (zeroInterface), &object),
               kInvalidArgument);
    EXPECT_EQ (object, nullptr);
}

// A second call must give a different object with identical descriptions. Releasing it to 0 shows
// the module kept no reference to it.
TEST_F (FactoryTest, EveryCallMakesANewFactoryWithTheSameDescriptions)
{
    auto* second = loadedModule().createFactory();
    ASSERT_NE (second, nullptr);

    EXPECT_NE (second, factory);
    EXPECT_TRUE (describeTheSame (*factory, *second));
    EXPECT_EQ (second->release(), 0u) << "the second factory must be the host's alone";
}

// Both created objects must release to 0, so the factory kept no reference to what it created.
TEST_F (FactoryTest, ComponentNamesItsControllerClass)
{
    void* object = nullptr;
    ASSERT_EQ (factory->createInstance (reinterpret_cast<FIDString> (componentId.data()), Vst::IComponent::iid, &object), kResultOk);
    auto* component = static_cast<Vst::IComponent*> (object);

    TUID controllerClass {};
    EXPECT_EQ (component->getControllerClassId (controllerClass), kResultOk);
    EXPECT_EQ (toClassId (controllerClass), controllerId);
    EXPECT_EQ (component->release(), 0u);

    object = nullptr;
    ASSERT_EQ (factory->createInstance (reinterpret_cast<FIDString> (controllerId.data()), Vst::IEditController::iid, &object), kResultOk);
    EXPECT_EQ (static_cast<Vst::IEditController*> (object)->release(), 0u);
}

// A host scanning on several threads at once asks a freshly loaded module for
// its factory from all of them: each must get a complete factory of its own.
TEST (FactoryRace, ConcurrentFirstCallsEachGetTheirOwnCompleteFactory)
{
    // FreshModuleFile reads this variable, so it is asserted first.
    ASSERT_NE (std::getenv ("CORVEL_MODULE"), nullptr);
    constexpr int threadCount = 16;

    // 100 rounds of 16 threads give the first-call path many chances to interleave, and every
    // round loads its own copy of the module.
    for (int round = 0; round < 100; ++round)
    {
        SCOPED_TRACE ("round " + std::to_string (round));
        const FreshModuleFile file (round);
        const PluginModule module (file.string());
        ASSERT_TRUE (module.isLoaded()) << module.getLoadError();

        const auto factories = raceForFactories (module, threadCount);
        // Sixteen distinct pointers mean no two threads got the same factory. A null among them
        // collapses into a single set entry, which count(nullptr) catches.
        const std::set<IPluginFactory*> distinct (factories.begin(), factories.end());
        EXPECT_EQ (distinct.size(), size_t (threadCount)) << "every call must make a new factory";
        ASSERT_EQ (distinct.count (nullptr), 0u);

        for (auto* factory : factories)
        {
            EXPECT_EQ (factory->countClasses(), 2);
            EXPECT_TRUE (describeTheSame (*factory, *factories.front()));
        }

        // Released in turn, each factory must have been the host's alone.
        for (auto* factory : distinct)
        {
            // addRef returning 2 shows that exactly the host's reference existed. The two releases
            // undo the added reference and the original one, ending at 0. Iterating the set
            // releases each pointer once.
            EXPECT_EQ (factory->addRef(), 2u);
            EXPECT_EQ (factory->release(), 1u);
            EXPECT_EQ (factory->release(), 0u);
        }
    }
}
