#include "AsciiText.h"
#include "PluginInstance.h"

#include <gtest/gtest.h>
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/vsttypes.h>

#include <array>
#include <cstring>
#include <string>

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

ClassId toClassId (const TUID cid)
{
    ClassId id {};
    std::memcpy (id.data(), cid, id.size());
    return id;
}

template <size_t size>
bool isZeroFilled (const char (&field)[size])
{
    for (auto c : field)
        if (c != 0)
            return false;
    return true;
}

struct ExpectedClass
{
    ClassId cid;
    const char* category;
};

const ExpectedClass expectedClasses[] {
    { componentId, kVstAudioEffectClass },
    { controllerId, kVstComponentControllerClass },
};

class FactoryTest : public ::testing::Test
{
protected:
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

    EXPECT_EQ (factory->getClassInfo (0, nullptr), kInvalidArgument);
    EXPECT_EQ (factory2->getClassInfo2 (0, nullptr), kInvalidArgument);
    EXPECT_EQ (factory3->getClassInfoUnicode (0, nullptr), kInvalidArgument);
}

TEST_F (FactoryTest, RefusesUnknownClassIdsWithoutCreatingAnything)
{
    ClassId unknown = componentId;
    unknown[15] ^= 0x01;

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

// The framework keeps one factory alive while a host holds any reference to
// it, so each call hands out its own reference rather than a new object.
TEST_F (FactoryTest, EveryCallHandsOutItsOwnReferenceWithTheSameDescriptions)
{
    auto* second = loadedModule().createFactory();
    ASSERT_NE (second, nullptr);

    PFactoryInfo first {}, other {};
    factory->getFactoryInfo (&first);
    second->getFactoryInfo (&other);
    EXPECT_EQ (std::memcmp (&first, &other, sizeof (first)), 0);

    for (int32 index = 0; index < 2; ++index)
    {
        PClassInfo a {}, b {};
        factory->getClassInfo (index, &a);
        second->getClassInfo (index, &b);
        EXPECT_EQ (std::memcmp (&a, &b, sizeof (a)), 0);
    }

    EXPECT_GT (second->release(), 0u) << "the first reference must keep the factory alive";
}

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
