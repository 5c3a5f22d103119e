#include <juce_core/juce_core.h>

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
    const auto bandThreeFreq = host.parameterId ("Band 3 Freq"), compModel = host.parameterId ("Master Comp Model");
    const auto shown = [&] (Vst::ParamID id)
    {
        Vst::String128 text {};
        controller.getParamStringByValue (id, controller.getParamNormalized (id), text);
        return juce::String (
            juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (text)));
    };

    for (const auto& [number, model, frequency] : { std::tuple (3, "FET", "2000.0"), std::tuple (2, "Dual", "3000.0") })
    {
        std::thread ([&] { controller.setParamNormalized (program, number / 8.0); }).join();

        EXPECT_TRUE (becomesTrue ([&] { return shown (compModel) == model && shown (bandThreeFreq) == frequency; }))
            << "program " << number << " shows " << shown (compModel) << ", " << shown (bandThreeFreq);
        EXPECT_EQ (controller.getParamNormalized (program), number / 8.0);
    }
}
} // namespace brv::test
