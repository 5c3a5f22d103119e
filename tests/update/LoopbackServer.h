#pragma once

#include <juce_core/juce_core.h>

#include <mutex>
#include <thread>

namespace brv::test
{
/** An HTTP server on a free port of this machine, which gives every request the same answer. */
class LoopbackServer
{
public:
    LoopbackServer()
    {
        if (! listener.createListener (0, "127.0.0.1"))
            throw std::runtime_error ("No port to listen on");

        thread = std::jthread ([this] (const std::stop_token& stop) { serve (stop); });
    }

    juce::String baseUrl() const { return "http://127.0.0.1:" + juce::String (listener.getBoundPort()) + "/"; }

    void answerWith (int status, const juce::String& body)
    {
        sendAndStall ("HTTP/1.1 " + juce::String (status)
                      + " X\r\nContent-Length: " + juce::String (body.getNumBytesAsUTF8()) + "\r\n\r\n" + body);
    }

    /** Sends these bytes, whether they make a whole answer or not, and leaves the connection open. */
    void sendAndStall (const juce::String& bytes)
    {
        const std::scoped_lock guard (lock);
        answer = bytes;
    }

    /** The first line of each request so far. */
    juce::StringArray requests() const
    {
        const std::scoped_lock guard (lock);
        return requestLines;
    }

private:
    void serve (const std::stop_token& stop)
    {
        juce::OwnedArray<juce::StreamingSocket> connections;

        while (! stop.stop_requested())
            if (listener.waitUntilReady (true, 5) == 1)
                if (auto* connection = listener.waitForNextConnection())
                    respond (*connections.add (connection));
    }

    void respond (juce::StreamingSocket& connection)
    {
        juce::String request;

        for (char c = 0; ! request.endsWith ("\r\n\r\n") && connection.read (&c, 1, true) == 1;)
            request += c;

        const std::scoped_lock guard (lock);
        requestLines.add (request.upToFirstOccurrenceOf ("\r\n", false, false));
        connection.write (answer.toRawUTF8(), static_cast<int> (answer.getNumBytesAsUTF8()));
    }

    juce::StreamingSocket listener;
    mutable std::mutex lock;
    juce::String answer;
    juce::StringArray requestLines;
    std::jthread thread;
};
} // namespace brv::test
