#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <mutex>
#include <thread>

namespace brv::test
{
/** An HTTP server on a free port of this machine, which gives every request the same answer but those it is told to
    redirect. */
class LoopbackServer
{
public:
    LoopbackServer()
    {
        if (! listener.createListener (0, "127.0.0.1"))
            throw std::runtime_error ("No port to listen on");

        thread = std::jthread ([this] (const std::stop_token& stop) { serve (stop); });
    }

    juce::String port() const { return juce::String (listener.getBoundPort()); }
    juce::String baseUrl() const { return "http://127.0.0.1:" + port() + "/"; }

    void answerWith (int status, const juce::String& body)
    {
        sendAndStall ("HTTP/1.1 " + juce::String (status)
                      + " X\r\nContent-Length: " + juce::String (body.getNumBytesAsUTF8()) + "\r\n\r\n" + body);
    }

    /** Answers a request for this path, such as "/versions.json", with a redirect instead: to `location`, or, if
        that is empty, with no Location at all. */
    void redirect (const juce::String& path, const juce::String& location)
    {
        const std::scoped_lock guard (lock);
        const auto header = location.isEmpty() ? juce::String() : "Location: " + location + "\r\n";
        redirects[path] = "HTTP/1.1 302 X\r\n" + header + "Content-Length: 0\r\n\r\n";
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
        {
            if (listener.waitUntilReady (true, 5) == 1)
                if (auto* connection = listener.waitForNextConnection())
                    connections.add (connection);

            // A client may ask again on a connection that it keeps open, and a closed one reads as empty.
            for (int i = connections.size(); --i >= 0;)
                if (connections[i]->waitUntilReady (true, 0) == 1 && ! respond (*connections[i]))
                    connections.remove (i);
        }
    }

    bool respond (juce::StreamingSocket& connection)
    {
        juce::String request;

        for (char c = 0; ! request.endsWith ("\r\n\r\n") && connection.read (&c, 1, true) == 1;)
            request += c;

        if (request.isEmpty())
            return false;

        const std::scoped_lock guard (lock);
        const auto line = request.upToFirstOccurrenceOf ("\r\n", false, false);
        const auto redirected =
            redirects.find (line.fromFirstOccurrenceOf (" ", false, false).upToFirstOccurrenceOf (" ", false, false));
        const auto& bytes = redirected != redirects.end() ? redirected->second : answer;

        requestLines.add (line);
        connection.write (bytes.toRawUTF8(), static_cast<int> (bytes.getNumBytesAsUTF8()));
        return true;
    }

    juce::StreamingSocket listener;
    mutable std::mutex lock;
    juce::String answer;
    std::map<juce::String, juce::String> redirects;
    juce::StringArray requestLines;
    std::jthread thread;
};
} // namespace brv::test
