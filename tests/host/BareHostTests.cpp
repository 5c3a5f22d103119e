#include "support/runner/Deadline.h"
#include "support/signals/Signals.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <pluginterfaces/base/ibstream.h>
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/gui/iplugview.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>
#include <pluginterfaces/vst/ivstparameterchanges.h>

#include <gtest/gtest.h>

#include <poll.h>

#include <deque>
#include <map>
#include <mutex>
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

/** A stream in memory, which the plug-in writes its state into or reads it from. */
class MemoryStream final : public IBStream
{
public:
    explicit MemoryStream (juce::MemoryBlock initialBytes = {}) : bytes (std::move (initialBytes)) {}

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
        bytes.copyTo (buffer, static_cast<int> (position), static_cast<std::size_t> (count));
        position += count;

        if (numBytesRead != nullptr)
            *numBytesRead = static_cast<int32> (count);

        return kResultOk;
    }

    tresult PLUGIN_API write (void* buffer, int32 numBytes, int32* numBytesWritten) override
    {
        bytes.append (buffer, static_cast<std::size_t> (numBytes));
        position = static_cast<int64> (bytes.getSize());

        if (numBytesWritten != nullptr)
            *numBytesWritten = numBytes;

        return kResultOk;
    }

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

    juce::MemoryBlock bytes;

private:
    int64 position = 0;
};

/** A host's run loop that runs only when the test serves it. The thread that created the plug-in serves it, and so
    is the plug-in's message thread, as a host's window thread is. */
class ServedRunLoop final : public Linux::IRunLoop
{
public:
    tresult PLUGIN_API queryInterface (const TUID iid, void** object) override
    {
        const auto offered =
            FUnknownPrivate::iidEqual (iid, Linux::IRunLoop_iid) || FUnknownPrivate::iidEqual (iid, FUnknown_iid);
        *object = offered ? this : nullptr;
        return offered ? kResultOk : kNoInterface;
    }

    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

    tresult PLUGIN_API registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd) override
    {
        const std::scoped_lock lock (mutex);
        handlers.emplace_back (handler, fd);
        return kResultOk;
    }

    tresult PLUGIN_API unregisterEventHandler (Linux::IEventHandler* handler) override
    {
        const std::scoped_lock lock (mutex);
        std::erase_if (handlers, [&] (const auto& entry) { return entry.first == handler; });
        return kResultOk;
    }

    tresult PLUGIN_API registerTimer (Linux::ITimerHandler*, Linux::TimerInterval) override { return kNotImplemented; }
    tresult PLUGIN_API unregisterTimer (Linux::ITimerHandler*) override { return kNotImplemented; }

    /** Delivers, on the calling thread, whatever is waiting for the plug-in. */
    void serve()
    {
        const auto ready = [&]
        {
            const std::scoped_lock lock (mutex);
            return handlers;
        }();

        for (const auto& [handler, fd] : ready)
            if (pollfd waiting { fd, POLLIN, 0 }; poll (&waiting, 1, 0) > 0)
                handler->onFDIsSet (fd);
    }

private:
    std::mutex mutex;
    std::vector<std::pair<Linux::IEventHandler*, Linux::FileDescriptor>> handlers;
};

/** Hears the edits that the plug-in reports to the host. */
class EditListener final : public Vst::IComponentHandler
{
public:
    tresult PLUGIN_API queryInterface (const TUID iid, void** object) override
    {
        const auto offered = FUnknownPrivate::iidEqual (iid, Vst::IComponentHandler_iid)
                             || FUnknownPrivate::iidEqual (iid, FUnknown_iid);
        *object = offered ? this : nullptr;
        return offered ? kResultOk : kNoInterface;
    }

    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

    tresult PLUGIN_API beginEdit (Vst::ParamID) override { return withHostLock (kResultOk); }
    tresult PLUGIN_API endEdit (Vst::ParamID) override { return withHostLock (kResultOk); }
    tresult PLUGIN_API restartComponent (int32) override { return withHostLock (kResultOk); }

    tresult PLUGIN_API performEdit (Vst::ParamID id, Vst::ParamValue value) override
    {
        const std::scoped_lock lock (mutex);
        edits[id] = value;
        return withHostLock (kResultOk);
    }

    /** A host's own lock, which it may hold while it calls the plug-in, and which each callback takes. */
    std::recursive_mutex* hostLock = nullptr;

    /** The last value reported for the parameter since the last `forget`, or NaN. */
    double heard (Vst::ParamID id)
    {
        const std::scoped_lock lock (mutex);
        const auto edit = edits.find (id);
        return edit != edits.end() ? edit->second : std::nan ("");
    }

    void forget()
    {
        const std::scoped_lock lock (mutex);
        edits.clear();
    }

private:
    tresult withHostLock (tresult result) const
    {
        if (hostLock != nullptr)
        {
            const std::scoped_lock lock (*hostLock);
        }

        return result;
    }

    std::mutex mutex;
    std::map<Vst::ParamID, double> edits;
};

/** The parameter changes that the plug-in hands back with a block. */
class OutputChanges final : public Vst::IParameterChanges
{
public:
    tresult PLUGIN_API queryInterface (const TUID, void** object) override
    {
        *object = nullptr;
        return kNoInterface;
    }

    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

    int32 PLUGIN_API getParameterCount() override { return static_cast<int32> (queues.size()); }

    Vst::IParamValueQueue* PLUGIN_API getParameterData (int32 index) override
    {
        return juce::isPositiveAndBelow (index, static_cast<int32> (queues.size()))
                   ? &queues[static_cast<size_t> (index)]
                   : nullptr;
    }

    Vst::IParamValueQueue* PLUGIN_API addParameterData (const Vst::ParamID& id, int32& index) override
    {
        index = static_cast<int32> (queues.size());
        return &queues.emplace_back (id);
    }

    /** The last value of each parameter. */
    std::map<Vst::ParamID, double> lastValues() const
    {
        std::map<Vst::ParamID, double> values;

        for (const auto& queue : queues)
            if (! queue.points.empty())
                values[queue.id] = queue.points.back();

        return values;
    }

private:
    struct Queue final : public Vst::IParamValueQueue
    {
        explicit Queue (Vst::ParamID idToUse) : id (idToUse) {}

        tresult PLUGIN_API queryInterface (const TUID, void** object) override
        {
            *object = nullptr;
            return kNoInterface;
        }

        uint32 PLUGIN_API addRef() override { return 1; }
        uint32 PLUGIN_API release() override { return 1; }

        Vst::ParamID PLUGIN_API getParameterId() override { return id; }
        int32 PLUGIN_API getPointCount() override { return static_cast<int32> (points.size()); }

        tresult PLUGIN_API getPoint (int32 index, int32& offset, Vst::ParamValue& value) override
        {
            if (! juce::isPositiveAndBelow (index, getPointCount()))
                return kResultFalse;

            offset = 0;
            value = points[static_cast<size_t> (index)];
            return kResultTrue;
        }

        tresult PLUGIN_API addPoint (int32, Vst::ParamValue value, int32& index) override
        {
            index = getPointCount();
            points.push_back (value);
            return kResultTrue;
        }

        Vst::ParamID id;
        std::vector<Vst::ParamValue> points;
    };

    std::deque<Queue> queues;
};

/** The plug-in as a host sees it that offers no run loop of its own, as Linux hosts may while no window is open:
    its library, one component and one edit controller, connected, and nothing else. Calls go straight through the
    VST3 interfaces. A host may offer its run loop as the context. */
class BareHost
{
public:
    explicit BareHost (FUnknown* context = nullptr)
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

        if (auto factory3 = query<IPluginFactory3> (*factory, IPluginFactory3_iid); factory3 && context != nullptr)
            factory3->setHostContext (context);

        for (int32 i = 0; i < factory->countClasses(); ++i)
            if (PClassInfo info; factory->getClassInfo (i, &info) == kResultOk
                                 && std::string_view (info.category) == "Audio Module Class")
                component = create<Vst::IComponent> (info.cid, Vst::IComponent_iid);

        TUID controllerClass;
        component->initialize (context);
        component->getControllerClassId (controllerClass);
        controller = create<Vst::IEditController> (controllerClass, Vst::IEditController_iid);
        controller->initialize (context);

        componentPoint = query<Vst::IConnectionPoint> (*component, Vst::IConnectionPoint_iid);
        controllerPoint = query<Vst::IConnectionPoint> (*controller, Vst::IConnectionPoint_iid);
        componentPoint->connect (controllerPoint.get());
        controllerPoint->connect (componentPoint.get());
    }

    ~BareHost()
    {
        if (processor != nullptr)
        {
            processor->setProcessing (false);
            component->setActive (false);
            processor.reset();
        }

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

    juce::MemoryBlock savedState() const
    {
        MemoryStream stream;
        component->getState (&stream);
        return stream.bytes;
    }

    tresult loadState (const juce::MemoryBlock& state)
    {
        MemoryStream stream (state);
        return component->setState (&stream);
    }

    /** What a host does after it has restored the component's state, as VST3 asks. */
    void setComponentState (const juce::MemoryBlock& state)
    {
        MemoryStream stream (state);
        controller->setComponentState (&stream);
    }

    /** Processes one block of silence and passes the parameter changes that come back to the edit controller, as
        a host does. */
    void runBlock()
    {
        if (processor == nullptr)
            startProcessing();

        juce::AudioBuffer<float> silence (2, 256);
        silence.clear();
        OutputChanges changes;
        process (silence, &changes);

        for (const auto& [id, value] : changes.lastValues())
            controller->setParamNormalized (id, value);
    }

    /** Every parameter's value in a saved state, by its ID. */
    static std::map<juce::String, double> parameterValues (const juce::MemoryBlock& state)
    {
        std::map<juce::String, double> values;

        if (const auto xml = juce::parseXML (juce::String::fromUTF8 (static_cast<const char*> (state.getData()) + 8)))
            for (const auto* entry : xml->getChildWithTagNameIterator ("PARAM"))
                values[entry->getStringAttribute ("id")] = entry->getDoubleAttribute ("value");

        return values;
    }

    /** The value of a parameter, by its ID, in the state that the plug-in saves; NaN if it holds none. */
    double savedValue (const char* id) const
    {
        const auto state = savedState();
        const auto xml = juce::parseXML (juce::String::fromUTF8 (static_cast<const char*> (state.getData()) + 8));
        const auto* entry = xml != nullptr ? xml->getChildByAttribute ("id", id) : nullptr;
        return entry != nullptr ? entry->getDoubleAttribute ("value") : std::nan ("");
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

    /** Activates the component at 48 kHz for blocks of up to 512 samples, and starts processing. */
    void startProcessing()
    {
        processor = query<Vst::IAudioProcessor> (*component, Vst::IAudioProcessor_iid);
        Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, maxBlockSize, 48000.0 };
        processor->setupProcessing (setup);

        for (const auto direction : { Vst::kInput, Vst::kOutput })
            component->activateBus (Vst::kAudio, direction, 0, true);

        component->setActive (true);
        processor->setProcessing (true);
    }

    /** Stops processing and starts it again, as a host does when its transport stops, without activating anew. */
    void pauseProcessing()
    {
        processor->setProcessing (false);
        processor->setProcessing (true);
    }

    /** Runs stereo audio through the processor, in blocks of the largest size, and collects the parameter changes
        that come back with them, if asked. */
    juce::AudioBuffer<float> process (const juce::AudioBuffer<float>& input,
                                      Vst::IParameterChanges* outputChanges = nullptr)
    {
        auto output = input;

        for (int start = 0; start < input.getNumSamples(); start += maxBlockSize)
        {
            const auto count = std::min (maxBlockSize, input.getNumSamples() - start);
            float* inputs[] { const_cast<float*> (input.getReadPointer (0, start)),
                              const_cast<float*> (input.getReadPointer (1, start)) };
            float* outputs[] { output.getWritePointer (0, start), output.getWritePointer (1, start) };

            Vst::AudioBusBuffers in, out;
            in.numChannels = out.numChannels = 2;
            in.channelBuffers32 = inputs;
            out.channelBuffers32 = outputs;

            Vst::ProcessData data;
            data.processMode = Vst::kRealtime;
            data.symbolicSampleSize = Vst::kSample32;
            data.numSamples = count;
            data.numInputs = data.numOutputs = 1;
            data.inputs = &in;
            data.outputs = &out;
            data.outputParameterChanges = outputChanges;
            processor->process (data);
        }

        return output;
    }

    Owned<Vst::IEditController> controller;

private:
    static constexpr int maxBlockSize = 512;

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
    Owned<Vst::IAudioProcessor> processor;
};

/** A host that serves its run loop on the test's thread and hears the plug-in's edits, with the state of a fresh
    instance as its project. */
struct ServedHost
{
    explicit ServedHost (std::recursive_mutex* hostLock = nullptr)
    {
        listener.hostLock = hostLock;
        host.controller->setComponentHandler (&listener);
    }

    ServedRunLoop runLoop;
    EditListener listener;
    BareHost host { &runLoop };
    const juce::MemoryBlock project = host.savedState();
    const Vst::ParamID program = host.parameterId ("Program", Vst::ParameterInfo::kIsProgramChange);
};

/** The parameters whose values differ between two saved states. */
std::vector<juce::String> differences (const juce::MemoryBlock& a, const juce::MemoryBlock& b)
{
    const auto first = BareHost::parameterValues (a), second = BareHost::parameterValues (b);
    std::vector<juce::String> differing;

    for (const auto& [id, value] : first)
        if (const auto other = second.find (id); other == second.end() || other->second != value)
            differing.push_back (id);

    return differing;
}

/** A state chunk as the plug-in writes it, before the framework's wrapper adds its own data: the framework's binary
    form of the XML text. */
juce::MemoryBlock chunkOf (const std::string& xml)
{
    juce::MemoryOutputStream out;
    out << "VC2!";
    out.writeInt (static_cast<int> (xml.size()));
    out.write (xml.data(), xml.size());
    out.writeByte (0);
    return out.getMemoryBlock();
}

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
    BareHost host;
    const auto before = host.savedValue ("output_gain");

    for (const auto* hiding :
         { "<Parameters a='&'; b='>", "<Parameters>&x<!--;", "<Parameters>&x<![CDATA[;", "<Parameters>&x<?;" })
    {
        host.loadState (chunkOf ((hiding + juce::String::repeatedString ("<a>", 30'000)).toStdString()));
        EXPECT_EQ (host.savedValue ("output_gain"), before) << hiding;
    }

    host.loadState (chunkOf ("<Parameters><PARAM id='output_gain' value='6'/></Parameters>"));
    EXPECT_EQ (host.savedValue ("output_gain"), 6.0);
}

TEST (BareHost, AStateThatIsNotStrictUtf8OrFarTooLargeIsRefusedWithoutACrashOrAHang)
{
    const auto repeated = [] (const std::string& piece, int times)
    {
        std::string text;

        for (int i = 0; i < times; ++i)
            text += piece;

        return text;
    };

    // Each lead byte hides the character after it from the parser, which steps over it, but not from a reader that
    // goes byte by byte.
    const std::pair<const char*, std::string> cases[] = {
        { "end tags", "<Parameters>" + repeated ("<a>\xe9</a>", 30'000) + "</Parameters>" },
        { "a comment", "<Parameters>\xc9<!--" + repeated ("<a>", 30'000) + "--></Parameters>" },
        { "an attribute value", "<Parameters a='\xc9' b='" + repeated ("<a>", 30'000) + "'/>" },
        { "character data", "<Parameters>\xc9<![CDATA[" + repeated ("<a>", 30'000) + "]]></Parameters>" },
        { "a shallow quote", "<Parameters a=\"\xc3\" b=\"><a><a><a></a></a></a>\"/></Parameters>" },
        { "an instruction",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Parameters>\xc3<x a=\"<?p?>t\"/></Parameters>" },
        { "a deep slot", "<Parameters><Parameters abSlotIndex='0'>" + repeated ("<a>\xe9</a>", 300) + "\xc9<!--"
                             + repeated ("</a>", 300) + "--></Parameters></Parameters>" },
        { "bytes that the writer decodes otherwise", "<Parameters><Fx a='\xe9x\x80'/></Parameters>" },
        { "a million foreign entries", "<Parameters>" + repeated ("<u/>", 1'000'000) + "</Parameters>" },
    };

    BareHost host;
    host.loadState (chunkOf ("<Parameters><PARAM id='output_gain' value='6'/></Parameters>"));
    const auto before = host.savedState();

    for (const auto& [name, xml] : cases)
    {
        {
            const Deadline deadline (std::chrono::seconds (10), name);
            host.loadState (chunkOf (xml));
        }

        EXPECT_TRUE (host.savedState() == before) << name;
    }
}

TEST (BareHost, AProgramChosenOnAHostThreadTakesEffectInItsOrderAndBeforeTheCallReturnsWhenTheMessageThreadRuns)
{
    ServedHost setUp;
    [[maybe_unused]] auto& [runLoop, listener, host, project, program] = setUp;
    const auto model = host.parameterId ("Master Comp Model");
    constexpr double projectModel = 4.0, fetModel = 1.0, fetModelNormalised = 0.25;

    // The project loads on the message thread, where the framework expects a host to load state.
    for (const auto served : { true, false })
        for (const auto programFirst : { true, false })
        {
            host.controller->setParamNormalized (program, 0.0);
            host.loadState (project);
            listener.forget();

            std::atomic<bool> done { false };
            double heardAtReturn = 0.0, modelAtReturn = 0.0;
            std::thread hostThread (
                [&]
                {
                    host.controller->setParamNormalized (program, 3 / 8.0);
                    heardAtReturn = listener.heard (model);
                    modelAtReturn = host.savedValue ("mcomp_model");
                    done = true;
                });

            while (served && ! done)
            {
                runLoop.serve();
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
            }

            hostThread.join();

            if (programFirst)
                host.loadState (project);

            // A load left waiting for the message thread would run now.
            for (int i = 0; i < 10; ++i)
                runLoop.serve();

            // A message thread that does not come to the program in time loads it later, never the host's thread.
            const auto order = programFirst ? "program, project" : "project, program";
            EXPECT_EQ (modelAtReturn, served ? fetModel : projectModel) << order << ", when the program's call returns";
            EXPECT_EQ (host.savedValue ("mcomp_model"), programFirst ? projectModel : fetModel)
                << order << ", once the message thread has run";

            if (served)
            {
                EXPECT_EQ (heardAtReturn, fetModelNormalised) << "the host heard of the preset only later";
            }
        }
}

TEST (BareHost, AProjectRestoredAfterAProgramThatTheMessageThreadCouldNotTakeStaysThroughTheNextBlocks)
{
    ServedHost setUp;
    [[maybe_unused]] auto& [runLoop, listener, host, project, program] = setUp;

    for (const auto number : { 3, 5, 8 })
    {
        // The host's window thread is busy, say loading the project, while another of its threads chooses the
        // program; then the project is restored, and blocks run.
        std::thread ([&] { host.controller->setParamNormalized (program, number / 8.0); }).join();
        host.loadState (project);
        host.setComponentState (project);
        host.runBlock();

        for (int i = 0; i < 10; ++i)
            runLoop.serve();

        host.runBlock();
        EXPECT_EQ (differences (project, host.savedState()), std::vector<juce::String>()) << "program " << number;
        host.controller->setParamNormalized (program, 0.0);
    }
}

TEST (BareHost, AHostThatHoldsALockOfItsOwnAcrossAProgramAndAProjectAndTakesItInItsCallbacksIsNotHeldUp)
{
    std::recursive_mutex hostLock;
    ServedHost setUp (&hostLock);
    [[maybe_unused]] auto& [runLoop, listener, host, project, program] = setUp;

    for (const auto number : { 3, 8 })
    {
        const Deadline deadline (std::chrono::seconds (60), "a program and a project under the host's lock");
        std::atomic<bool> done { false };
        std::thread hostThread (
            [&]
            {
                const std::scoped_lock lock (hostLock);
                host.controller->setParamNormalized (program, number / 8.0);
                host.loadState (project);
                done = true;
            });

        while (! done)
        {
            runLoop.serve();
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }

        hostThread.join();

        for (int i = 0; i < 10; ++i)
            runLoop.serve();

        EXPECT_EQ (differences (project, host.savedState()), std::vector<juce::String>()) << "program " << number;
        host.controller->setParamNormalized (program, 0.0);
    }
}

TEST (BareHost, AStateWhosePrivateDataSizeDoesNotFitIsRefusedAndAProperOneStillLoads)
{
    // The framework's wrapper ends a state with its private data, the data's size as 64 bits and this identifier,
    // and writes a 64-bit zero before the private data.
    const auto trailed = [] (const juce::MemoryBlock& chunk, std::initializer_list<juce::uint64> fields)
    {
        juce::MemoryOutputStream out;
        out << chunk;

        for (const auto field : fields)
            out.writeInt64 (static_cast<juce::int64> (field));

        out << "JUCEPrivateData";
        return out.getMemoryBlock();
    };

    const auto chunk = chunkOf (juce::String ("<Parameters><PARAM id='output_gain' value='3'/></Parameters>")
                                    .paddedRight (' ', 100)
                                    .toStdString());
    ASSERT_EQ (trailed (chunk, { 0 }).getSize(), 132u);

    BareHost host;
    const auto before = host.savedState();

    // Two sizes far beyond the state's, and one that leaves no room for the zero before the private data.
    for (const auto storedSize : { 0xffffffff'80000165ull, 0xffffffff'fff00065ull, 109ull })
    {
        EXPECT_EQ (host.loadState (trailed (chunk, { storedSize })), kResultFalse) << std::hex << storedSize;
        EXPECT_EQ (host.savedState(), before) << std::hex << storedSize;
    }

    EXPECT_EQ (host.loadState (trailed (chunk, { 0, 0 })), kResultTrue);
    EXPECT_EQ (host.savedValue ("output_gain"), 3.0);

    // A state the wrapper wrote, whose private data is not empty.
    EXPECT_EQ (host.loadState (before), kResultTrue);
    EXPECT_EQ (host.savedState(), before);
}

TEST (BareHost, AfterProcessingStopsAndStartsTheSameAudioPlaysTheSame)
{
    BareHost host;
    host.loadState (chunkOf ("<Parameters>"
                             "<PARAM id='mgate_on' value='1'/><PARAM id='mgate_thresh' value='-30'/>"
                             "<PARAM id='mgate_db_on' value='1'/><PARAM id='oversampling_mode' value='2'/>"
                             "<PARAM id='band0_dynon' value='1'/><PARAM id='band0_thresh' value='-30'/>"
                             "<PARAM id='band0_ratio' value='4'/><PARAM id='band0_gain' value='6'/>"
                             "<PARAM id='band0_lookahead' value='5'/><PARAM id='band1_spectral' value='1'/>"
                             "<PARAM id='ih_on' value='1'/><PARAM id='ih1_drive' value='0.6'/>"
                             "</Parameters>"));
    ASSERT_EQ (host.savedValue ("band0_dynon"), 1.0);

    // Bursts of noise that open and close the gates and move the dynamic band, ending mid-burst.
    juce::Random random (7);
    juce::AudioBuffer<float> input (2, 30000);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < input.getNumSamples(); ++i)
            input.setSample (channel, i, (i % 9600 < 3000 ? 0.5f : 0.005f) * (2.0f * random.nextFloat() - 1.0f));

    host.startProcessing();
    const auto first = host.process (input);
    host.pauseProcessing();
    const auto second = host.process (input);

    EXPECT_GT (first.getMagnitude (0, input.getNumSamples()), 0.1f);
    EXPECT_TRUE (second == first) << "the largest difference lies at " << differenceDb (second, first) - rmsDb (first)
                                  << " dB against the RMS";
}
} // namespace brv::test
