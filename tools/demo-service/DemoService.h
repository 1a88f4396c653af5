#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>

namespace DemoService {

// The demo institution: answers every operation of the institution service ("MobilService/",
// "rapor2020/"), of the template service, the connectivity probe and a video-API stand-in, from
// fixture JSON. It keeps the answers it receives for the run. Handlers run on the server's pool,
// so all state sits behind one lock.
class DemoService {
public:
    using LogSink = std::function<void(const std::string&)>;
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    DemoService(std::filesystem::path dataDir, LogSink log);

    // Reads the fixtures; false with a message when a file is missing or not JSON.
    bool Load(std::string& error);
    void Install(httplib::Server& server);
    void SetClock(Clock clock) { _clock = std::move(clock); }

    // A request line with every secret parameter value replaced by "***".
    static std::string MaskedTarget(const std::string& target);

private:
    struct Operation {
        std::string by;
        nlohmann::json answers = nlohmann::json::object();
        nlohmann::json answer;
    };

    void HandleInstitution(const httplib::Request& req, httplib::Response& res, const std::string& folder);
    void HandleTemplate(const httplib::Request& req, httplib::Response& res);
    void HandleVimeo(const httplib::Request& req, httplib::Response& res);
    void HandleQuestionImage(const httplib::Request& req, httplib::Response& res);
    void HandleFmtFile(const httplib::Request& req, httplib::Response& res);

    nlohmann::json Login(const httplib::Request& req);
    nlohmann::json SaveTest(const httplib::Request& req);
    nlohmann::json SavePreparation(const httplib::Request& req);
    nlohmann::json Answer(const std::string& key, const httplib::Request& req);
    void Finish(nlohmann::json& answer, const std::string& host) const;
    void ApplySavedAnswers(nlohmann::json& node) const;
    void IndexExams(const nlohmann::json& node);
    std::string Now(const char* format) const;
    void Log(const httplib::Request& req, int status);

    std::filesystem::path _dataDir;
    LogSink _log;
    Clock _clock = [] { return std::chrono::system_clock::now(); };

    mutable std::mutex _mutex;
    nlohmann::json _student;
    std::map<std::string, Operation> _operations;  // "MobilService/GetLessons", "SinavlarMobil/GetFmtList", ...
    nlohmann::json _vimeoVideos = nlohmann::json::object();
    std::set<std::string> _tokens;
    std::map<int, nlohmann::json> _tests;           // test id -> test record (for QR look-ups and scoring)
    std::map<std::string, int> _testByQr;
    std::map<std::string, int> _prepByQr;           // sitting QR -> exam id
    std::map<int, std::string> _savedTests;         // test id -> answer string
    std::map<int, std::map<std::string, std::string>> _savedPreps;  // exam id -> QR -> answers
    std::map<int, std::string> _imageCache;
};

}  // namespace DemoService
