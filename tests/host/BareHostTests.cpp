#include <juce_core/juce_core.h>

#include <pluginterfaces/base/ibstream.h>
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>

#include <gtest/gtest.h>

#include <thread>

namespace brv::test
{
namespace
{
using namespace Steinberg;

template <typename Interface>
struct Released
{
    void operator() (Interface* object) const { object->release(); }
};

template <typename Interface>
using Owned = std::unique_ptr<Interface, Released<Interface>>;

template <typename Interface>
Owned<Interface> query (FUnknown& object, const TUID iid)
{
    void* result = nullptr;
    return Owned<Interface> (object.queryInterface (iid, &result) == kResultOk ? static_cast<Interface*> (result)
                                                                               : nullptr);
}

/** Collects what the plug-in writes into a stream. */
class WrittenStream final : public IBStream
{
public:
    tresult PLUGIN_API queryInterface (const TUID, void** object) override
    {
        *object = nullptr;
        return kNoInterface;
    }

    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

    tresult PLUGIN_API read (void*, int32, int32* numBytesRead) override
    {
        if (numBytesRead != nullptr)
            *numBytesRead = 0;

        return kResultFalse;
    }

    tresult PLUGIN_API write (void* buffer, int32 numBytes, int32* numBytesWritten) override
    {
        bytes.append (buffer, static_cast<std::size_t> (numBytes));

        if (numBytesWritten != nullptr)
            *numBytesWritten = numBytes;

        return kResultOk;
    }

    tresult PLUGIN_API seek (int64, int32, int64*) override { return kResultFalse; }

    tresult PLUGIN_API tell (int64* position) override
    {
        *position = static_cast<int64> (bytes.getSize());
        return kResultOk;
    }

    juce::MemoryBlock bytes;
};

/** Gives the plug-in what a host read back from a project. */
class ReadStream final : public IBStream
{
public:
    explicit ReadStream (const juce::MemoryBlock& bytesToRead) : bytes (bytesToRead) {}

    tresult PLUGIN_API queryInterface (const TUID, void** object) override
    {
        *object = nullptr;
        return kNoInterface;
    }

    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

    tresult PLUGIN_API read (void* buffer, int32 numBytes, int32* numBytesRead) override
    {
        const auto count = std::clamp<int64> (static_cast<int64> (bytes.getSize()) - position, 0, numBytes);
        std::memcpy (buffer, bytes.begin() + position, static_cast<std::size_t> (count));
        position += count;

        if (numBytesRead != nullptr)
            *numBytesRead = static_cast<int32> (count);

        return kResultOk;
    }

    tresult PLUGIN_API write (void*, int32, int32*) override { return kResultFalse; }

    tresult PLUGIN_API seek (int64 offset, int32 mode, int64* result) override
    {
        const auto from = mode == kIBSeekSet ? 0 : mode == kIBSeekCur ? position : static_cast<int64> (bytes.getSize());
        position = std::clamp<int64> (from + offset, 0, static_cast<int64> (bytes.getSize()));

        if (result != nullptr)
            *result = position;

        return kResultTrue;
    }

    tresult PLUGIN_API tell (int64* result) override
    {
        *result = position;
        return kResultOk;
    }

private:
    const juce::MemoryBlock& bytes;
    int64 position = 0;
};

/** The plug-in as a host sees it that offers no run loop of its own, as Linux hosts may while no window is open:
    its library, one component and one edit controller, connected, and nothing else. Calls go straight through the
    VST3 interfaces. */
class BareHost
{
public:
    BareHost()
    {
        const auto bundle = juce::File (juce::String::fromUTF8 (BRIMVALE_BUNDLE));
        const auto binary =
            bundle.getChildFile ("Contents/x86_64-linux").getChildFile (bundle.getFileNameWithoutExtension() + ".so");

        if (! library.open (binary.getFullPathName()))
            throw std::runtime_error ("cannot open " + binary.getFullPathName().toStdString());

        if (auto* entry = reinterpret_cast<bool (*) (void*)> (library.getFunction ("ModuleEntry")))
            entry (nullptr);

        const auto getFactory = reinterpret_cast<IPluginFactory* (*) ()> (library.getFunction ("GetPluginFactory"));
        factory.reset (getFactory());

        for (int32 i = 0; i < factory->countClasses(); ++i)
            if (PClassInfo info; factory->getClassInfo (i, &info) == kResultOk
                                 && std::string_view (info.category) == "Audio Module Class")
                component = create<Vst::IComponent> (info.cid, Vst::IComponent_iid);

        TUID controllerClass;
        component->initialize (nullptr);
        component->getControllerClassId (controllerClass);
        controller = create<Vst::IEditController> (controllerClass, Vst::IEditController_iid);
        controller->initialize (nullptr);

        componentPoint = query<Vst::IConnectionPoint> (*component, Vst::IConnectionPoint_iid);
        controllerPoint = query<Vst::IConnectionPoint> (*controller, Vst::IConnectionPoint_iid);
        componentPoint->connect (controllerPoint.get());
        controllerPoint->connect (componentPoint.get());
    }

    ~BareHost()
    {
        componentPoint->disconnect (controllerPoint.get());
        controllerPoint->disconnect (componentPoint.get());
        controller->terminate();
        component->terminate();
        controllerPoint.reset();
        componentPoint.reset();
        controller.reset();
        component.reset();
        factory.reset();

        if (auto* exit = reinterpret_cast<bool (*)()> (library.getFunction ("ModuleExit")))
            exit();
    }

    /** The value of a parameter, by its ID, in the state that the plug-in saves; NaN if it holds none. */
    double savedValue (const char* id) const
    {
        WrittenStream stream;
        component->getState (&stream);
        const auto xml =
            juce::parseXML (juce::String::fromUTF8 (static_cast<const char*> (stream.bytes.getData()) + 8));
        const auto* entry = xml != nullptr ? xml->getChildByAttribute ("id", id) : nullptr;
        return entry != nullptr ? entry->getDoubleAttribute ("value") : std::nan ("");
    }

    void loadState (const juce::MemoryBlock& state)
    {
        ReadStream stream (state);
        component->setState (&stream);
    }

    /** The first parameter whose flags hold all of `flags`, or whose title is `title`. */
    Vst::ParamID parameterId (const juce::String& title, int32 flags = 0) const
    {
        for (int32 i = 0; i < controller->getParameterCount(); ++i)
            if (Vst::ParameterInfo info; controller->getParameterInfo (i, info) == kResultOk)
                if ((flags != 0 && (info.flags & flags) == flags)
                    || juce::String (juce::CharPointer_UTF16 (
                           reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (info.title)))
                           == title)
                    return info.id;

        throw std::runtime_error ("no parameter " + title.toStdString());
    }

    Owned<Vst::IEditController> controller;

private:
    template <typename Interface>
    Owned<Interface> create (const TUID classId, const TUID iid)
    {
        void* object = nullptr;
        factory->createInstance (classId, iid, &object);
        return Owned<Interface> (static_cast<Interface*> (object));
    }

    juce::DynamicLibrary library;
    Owned<IPluginFactory> factory;
    Owned<Vst::IComponent> component;
    Owned<Vst::IConnectionPoint> componentPoint, controllerPoint;
};

/** Waits, without a message loop of the test's own, for what the plug-in does on its own threads. */
template <typename Predicate>
bool becomesTrue (Predicate&& holds)
{
    for (int i = 0; i < 2000 && ! holds(); ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (5));

    return holds();
}
} // namespace

TEST (BareHost, AProgramChosenOnAHostThreadLoadsWithNoWindowOpen)
{
    BareHost host;
    auto& controller = *host.controller;
    const auto program = host.parameterId ("Program", Vst::ParameterInfo::kIsProgramChange);

    // The plug-in's own message thread updates the edit controller's copies, so the settings are read from its state.
    for (const auto& [number, model, bandThreeHz] : { std::tuple (3, 1.0, 2000.0), std::tuple (2, 0.0, 3000.0) })
    {
        std::thread ([&] { controller.setParamNormalized (program, number / 8.0); }).join();
        EXPECT_EQ (controller.getParamNormalized (program), number / 8.0);

        EXPECT_TRUE (becomesTrue (
            [&] { return host.savedValue ("mcomp_model") == model && host.savedValue ("band2_freq") == bandThreeHz; }))
            << "program " << number << " has model " << host.savedValue ("mcomp_model") << " and band 3 at "
            << host.savedValue ("band2_freq") << " Hz";
    }
}

TEST (BareHost, AStateThatHidesHowDeeplyItNestsIsRefusedAndAProperOneStillLoads)
{
    const auto chunkOf = [] (const juce::String& xml)
    {
        juce::MemoryOutputStream out;
        out << "VC2!";
        out.writeInt (static_cast<int> (xml.getNumBytesAsUTF8()));
        out << xml;
        out.writeByte (0);
        return out.getMemoryBlock();
    };

    BareHost host;
    const auto before = host.savedValue ("output_gain");

    for (const auto* hiding :
         { "<Parameters a='&'; b='>", "<Parameters>&x<!--;", "<Parameters>&x<![CDATA[;", "<Parameters>&x<?;" })
    {
        host.loadState (chunkOf (hiding + juce::String::repeatedString ("<a>", 30'000)));
        EXPECT_EQ (host.savedValue ("output_gain"), before) << hiding;
    }

    host.loadState (chunkOf ("<Parameters><PARAM id='output_gain' value='6'/></Parameters>"));
    EXPECT_EQ (host.savedValue ("output_gain"), 6.0);
}
} // namespace brv::test
