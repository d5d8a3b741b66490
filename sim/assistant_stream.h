#pragma once

namespace httplib {
class Server;
}

class SimPlatform;

// POST /stream: the assistant. Takes a JSON question and answers it as
// newline-delimited JSON, a few partial lines ("fim": 0) and then a final line
// with the whole answer and its `request_id`. Honours the stream faults:
// `streamStall` sends the first line and then nothing (the connection stays
// open for up to ten minutes, or until the server stops); `streamDetail`
// answers with a `detail` line.
void installAssistantRoutes(httplib::Server& server, SimPlatform& platform);
