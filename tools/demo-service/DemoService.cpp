/*
 * Serves a demo institution over HTTP from JSON fixtures. Load must succeed before requests
 * arrive: it fills the operation table and the indexes of tests and exam sittings, and Install
 * binds the routes. An institution request passes a token check, is answered by a special case or
 * by Answer from the table, and goes through Finish, which fills placeholders and lays saved
 * answers over the copy. Login adds to the tokens, and SaveTest and SavePreparation add to the
 * saved answers that later requests see. Handlers run on several threads, so _mutex guards this
 * shared state.
 */
#include "tools/demo-service/DemoService.h"

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>

namespace DemoService {

namespace {

using nlohmann::json;

const char* const kWrongLogin = "Kullanıcı adı veya şifre hatalı.";
const char* const kWrongToken = "Oturumunuz geçersiz veya süresi dolmuş. Lütfen yeniden giriş yapın.";
const char* const kNotFound = "Aradığınız kayıt bulunamadı.";
const char* const kBadAnswers = "Cevaplar geçersiz.";

// Compares in lower case, so TOKEN and loginPass match too; names added here must be written in
// lower case.
bool IsSecretName(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name == "token" || name == "loginpass" || name == "password" || name == "fcmtoken" || name == "pass";
}

std::string RandomToken() {
    std::random_device device;
    std::ostringstream out;
    for (int i = 0; i < 4; ++i) {
        out << std::hex << device();
    }
    return out.str();
}

bool ReadJsonFile(const std::filesystem::path& path, json& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path.string();
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    out = json::parse(buffer.str(), nullptr, false);
    if (out.is_discarded()) {
        error = path.string() + " is not JSON";
        return false;
    }
    return true;
}

void SendJson(httplib::Response& res, const json& body, int status = 200) {
    res.status = status;
    // The replace handler turns invalid UTF-8 into U+FFFD where dump would otherwise throw.
    // Request text can reach the body, for example mobileDeviceId in Login.
    res.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json; charset=utf-8");
}

// statusId is a field of the body only; the HTTP status is chosen separately in SendJson. Answer,
// for instance, puts 404 here while its callers send 200.
json Failure(const char* message, int statusId = 0) {
    return json{{"status", false}, {"statusMessage", message}, {"statusId", statusId}};
}

// An empty string passes, which is why the callers test for it first. O stands for a question left
// empty when ApplySavedAnswers counts.
bool IsAnswerString(const std::string& answers) {
    return std::all_of(answers.begin(), answers.end(), [](char c) { return std::string_view("ABCDEO*").find(c) != std::string_view::npos; });
}

}  // namespace

DemoService::DemoService(std::filesystem::path dataDir, LogSink log) : _dataDir(std::move(dataDir)), _log(std::move(log)) {}

bool DemoService::Load(std::string& error) {
    std::lock_guard lock(_mutex);
    if (!ReadJsonFile(_dataDir / "student.json", _student, error)) {
        return false;
    }
    if (!_student.contains("loginName") || !_student.contains("password") || !_student["user"].is_object()) {
        error = "student.json needs loginName, password and user";
        return false;
    }
    for (const char* folder : {"MobilService", "SinavlarMobil", "TestlerMobil"}) {
        const auto dir = _dataDir / folder;
        if (!std::filesystem::is_directory(dir)) {
            error = "missing folder " + dir.string();
            return false;
        }
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (entry.path().extension() != ".json") {
                continue;
            }
            json file;
            if (!ReadJsonFile(entry.path(), file, error)) {
                return false;
            }
            // by names a request parameter, answers maps its values to replies, and answer is the
            // reply when no value matches.
            Operation op;
            op.by = file.value("by", "");
            if (file.contains("answers") && file["answers"].is_object()) {
                op.answers = file["answers"];
            }
            op.answer = file.value("answer", json());
            IndexExams(file);
            // The key is the folder plus the file name without extension, so
            // SinavlarMobil/GetFmtList.json answers SinavlarMobil/GetFmtList.
            _operations[std::string(folder) + "/" + entry.path().stem().string()] = std::move(op);
        }
    }
    // This file is optional. Without it the object stays empty, no token is accepted, and
    // HandleVimeo answers 401.
    const auto vimeo = _dataDir / "vimeo.json";
    if (std::filesystem::exists(vimeo) && !ReadJsonFile(vimeo, _vimeoVideos, error)) {
        return false;
    }
    return true;
}

// Remembers every test (an object with Id, QrKodu and SoruSayisi) and every sitting QR of an
// exam, so that saved answers can be matched to what the lists show.
void DemoService::IndexExams(const json& node) {
    if (node.is_array()) {
        for (const auto& child : node) IndexExams(child);
        return;
    }
    if (!node.is_object()) {
        return;
    }
    if (node.contains("SoruSayisi") && node.contains("QrKodu") && node.contains("Id") && node["Id"].is_number_integer()) {
        // A non-zero TestId wins over Id: Id 7 with TestId 31 is test 31, while TestId 0 gives
        // test 7. ApplySavedAnswers picks the id by the same rule, and the two must stay in step
        // or saved answers will not be found.
        const int id = node.contains("TestId") && node["TestId"].is_number_integer() && node["TestId"].get<int>() != 0
                           ? node["TestId"].get<int>()
                           : node["Id"].get<int>();
        // The same test can appear in several lists. A record with CevapAnahtari replaces an
        // earlier one, and a record without it only fills a gap, so a stored answer key is not
        // lost.
        if (!_tests.contains(id) || node.contains("CevapAnahtari")) {
            _tests[id] = node;
        }
        if (node["QrKodu"].is_string() && !node["QrKodu"].get<std::string>().empty()) {
            _testByQr[node["QrKodu"].get<std::string>()] = id;
        }
    }
    if (node.contains("SinavId") && node["SinavId"].is_number_integer() && node.contains("Oturumlar") && node["Oturumlar"].is_array()) {
        for (const auto& sitting : node["Oturumlar"]) {
            if (sitting.is_object() && sitting.contains("Qr") && sitting["Qr"].is_string()) {
                _prepByQr[sitting["Qr"].get<std::string>()] = node["SinavId"].get<int>();
            }
        }
    }
    for (const auto& [key, child] : node.items()) {
        IndexExams(child);
    }
}

// Copies the query pair by pair and replaces only the values of secret names: /a?token=x&b=1
// becomes /a?token=***&b=1. Other pairs keep their encoding, and a pair without = is copied as it
// is.
std::string DemoService::MaskedTarget(const std::string& target) {
    const auto q = target.find('?');
    if (q == std::string::npos) {
        return target;
    }
    std::string out = target.substr(0, q + 1);
    std::string_view query(target);
    query.remove_prefix(q + 1);
    bool first = true;
    while (true) {
        const auto amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        const auto eq = pair.find('=');
        const std::string name(pair.substr(0, eq));
        if (!first) out += '&';
        first = false;
        // The name is decoded for the comparison, so %74oken is recognised as token.
        if (eq != std::string_view::npos && IsSecretName(httplib::detail::decode_url(name, true))) {
            out += name + "=***";
        } else {
            out += pair;
        }
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return out;
}

// Takes no lock of its own: handlers such as HandleTemplate call it with _mutex held, and the
// mutex is not recursive. An empty sink turns logging off.
void DemoService::Log(const httplib::Request& req, int status) {
    if (_log) {
        _log(req.method + " " + MaskedTarget(req.target) + " -> " + std::to_string(status));
    }
}

std::string DemoService::Now(const char* format) const {
    // Time comes from _clock, so SetClock also changes serverTime.
    const std::time_t t = std::chrono::system_clock::to_time_t(_clock());
    std::tm tm{};
    localtime_r(&t, &tm);
    char buffer[64];
    std::strftime(buffer, sizeof buffer, format, &tm);
    return buffer;
}

void DemoService::Install(httplib::Server& server) {
    // The routes capture this, so the service must outlive the server's use of them. Groups in a
    // pattern arrive as req.matches[1], then [2].
    server.Get("/MobilService/([A-Za-z0-9]+)", [this](const httplib::Request& req, httplib::Response& res) {
        HandleInstitution(req, res, "MobilService");
    });
    // Load reads no rapor2020 folder, so under this prefix only the operations that
    // HandleInstitution handles by name get a real answer.
    server.Get("/rapor2020/([A-Za-z0-9]+)", [this](const httplib::Request& req, httplib::Response& res) {
        HandleInstitution(req, res, "rapor2020");
    });
    server.Get("/(SinavlarMobil|TestlerMobil)/([A-Za-z0-9]+)", [this](const httplib::Request& req, httplib::Response& res) {
        HandleTemplate(req, res);
    });
    server.Get("/kutuphanenetkontrol.html", [this](const httplib::Request& req, httplib::Response& res) {
        res.set_content("<html><body>OK</body></html>", "text/html");
        Log(req, 200);
    });
    server.Get("/vimeo/videos/([0-9]+)", [this](const httplib::Request& req, httplib::Response& res) { HandleVimeo(req, res); });
    server.Get("/images/soru/([0-9]+)\\.png", [this](const httplib::Request& req, httplib::Response& res) {
        HandleQuestionImage(req, res);
    });
    server.Get("/FMT/([A-Za-z0-9_-]+\\.fmt)", [this](const httplib::Request& req, httplib::Response& res) { HandleFmtFile(req, res); });
    // httplib runs this for statuses of 400 and above. A body set by a handler, such as the 401
    // reply, is kept; an unmatched path has none and gets a JSON failure.
    server.set_error_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (res.body.empty()) {
            SendJson(res, Failure(kNotFound, res.status), res.status);
        }
        Log(req, res.status);
    });
}

void DemoService::HandleInstitution(const httplib::Request& req, httplib::Response& res, const std::string& folder) {
    const std::string op = req.matches[1];
    std::lock_guard lock(_mutex);
    // The two operations needed before a login skip the check. A missing token reads as an empty
    // string, which is not in the set.
    if (op != "UserLogin" && op != "UserLostPassword" && !_tokens.contains(req.get_param_value("token"))) {
        SendJson(res, Failure(kWrongToken, 401), 401);
        Log(req, res.status);
        return;
    }
    if (op == "LoginRapor" || op == "LoginEtkinlikList" || op == "GetKarnePdf") {
        res.set_content("<html><head><meta charset=\"utf-8\"></head><body><h1>" + op +
                            "</h1><p>Demo kurumunun rapor sayfası.</p></body></html>",
                        "text/html; charset=utf-8");
        Log(req, 200);
        return;
    }
    json answer;
    if (op == "UserLogin") {
        answer = Login(req);
    } else if (op == "UserLostPassword") {
        answer = req.get_param_value("userName") == _student["loginName"].get<std::string>()
                     ? json{{"status", true}, {"statusMessage", "Yeni şifreniz kayıtlı e-posta adresinize gönderildi."}}
                     : Failure("Bu kullanıcı adıyla kayıtlı öğrenci bulunamadı.");
    } else if (op == "OgrenciTestCevapKaydet") {
        answer = SaveTest(req);
    } else if (op.starts_with("Ogrenci") && op.find("Deneme") != std::string::npos) {
        // Any name that starts with Ogrenci and contains Deneme is treated as saving a preparation
        // exam, so a fixture with such a name is not reached.
        answer = SavePreparation(req);
    } else if (op == "SendFcmTokenBrovaStudent" || op == "SetVirtualClassJoinTime") {
        answer = json{{"status", true}, {"statusMessage", ""}};
    } else {
        answer = Answer(folder + "/" + op, req);
    }
    // Host is the address the client used, so links built from {base} lead back here.
    Finish(answer, req.get_header_value("Host"));
    SendJson(res, answer);
    Log(req, res.status);
}

// Unlike HandleInstitution, this asks for no token; the two path groups form the key into
// _operations.
void DemoService::HandleTemplate(const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(_mutex);
    json answer = Answer(std::string(req.matches[1]) + "/" + std::string(req.matches[2]), req);
    Finish(answer, req.get_header_value("Host"));
    SendJson(res, answer);
    Log(req, res.status);
}

json DemoService::Login(const httplib::Request& req) {
    if (req.get_param_value("loginName") != _student["loginName"].get<std::string>() ||
        req.get_param_value("loginPass") != _student["password"].get<std::string>()) {
        json failure = Failure(kWrongLogin);
        failure["errorType"] = 1;
        return failure;
    }
    json user = _student["user"];
    const std::string token = RandomToken();
    // Nothing removes tokens, so earlier logins stay valid for as long as the service object
    // lives.
    _tokens.insert(token);
    user["status"] = true;
    user["statusMessage"] = "Giriş başarılı.";
    user["loginName"] = _student["loginName"];
    user["loginPass"] = "";  // a password never travels back
    user["mobileDeviceId"] = req.get_param_value("mobileDeviceId");
    user["TOKEN"] = token;
    return user;
}

json DemoService::SaveTest(const httplib::Request& req) {
    const std::string answers = req.get_param_value("cevaplar");
    int id = 0;
    // qrKodu takes precedence over testId. An unknown code gives 0, as does atoi on missing or
    // non-numeric text, and 0 fails the look-up below unless a fixture uses that id.
    if (req.has_param("qrKodu")) {
        const auto it = _testByQr.find(req.get_param_value("qrKodu"));
        id = it == _testByQr.end() ? 0 : it->second;
    } else {
        id = std::atoi(req.get_param_value("testId").c_str());
    }
    if (!_tests.contains(id)) {
        return Failure("Test bulunamadı.");
    }
    if (answers.empty() || !IsAnswerString(answers)) {
        return Failure(kBadAnswers);
    }
    _savedTests[id] = answers;
    return json{{"status", true}, {"statusMessage", "Cevaplarınız kaydedildi."}};
}

json DemoService::SavePreparation(const httplib::Request& req) {
    const std::string qr = req.get_param_value("qrId");
    const std::string answers = req.get_param_value("cevaplar");
    const auto it = _prepByQr.find(qr);
    if (it == _prepByQr.end()) {
        return Failure("Sınav bulunamadı.");
    }
    if (answers.empty() || !IsAnswerString(answers)) {
        return Failure(kBadAnswers);
    }
    _savedPreps[it->second][qr] = answers;
    return json{{"status", true}, {"statusMessage", "Deneme cevaplarınız kaydedildi."}};
}

// Returns a copy, so Finish can edit it while the stored fixture keeps its placeholders for the
// next request.
json DemoService::Answer(const std::string& key, const httplib::Request& req) {
    const auto it = _operations.find(key);
    if (it == _operations.end()) {
        return Failure(kNotFound, 404);
    }
    const Operation& op = it->second;
    if (!op.by.empty()) {
        const std::string value = req.get_param_value(op.by.c_str());
        // operator[] on a const json needs an existing key, so contains() has to come first. With
        // by set to id and id=3 in the request, answers["3"] is returned if present, otherwise
        // answer.
        if (op.answers.contains(value)) {
            return op.answers[value];
        }
    }
    return op.answer.is_null() ? Failure(kNotFound, 404) : op.answer;
}

// Fills the placeholders (addresses "{base}path" on this service; times "{now+2d}", "{date-1d}",
// "{now-90m}"), the service's clock and the answers saved during the run.
void DemoService::Finish(json& answer, const std::string& host) const {
    static const std::regex placeholder(R"(\{(now|date)([+-][0-9]+)?([dhm])?\})");
    const auto fill = [&](auto& self, json& node) -> void {
        if (node.is_structured()) {
            for (auto& child : node) self(self, child);
            return;
        }
        if (!node.is_string()) return;
        const std::string text = node.get<std::string>();
        if (text.starts_with("{base}")) {
            node = "http://" + host + "/" + text.substr(6);
            return;
        }
        std::smatch m;
        // The whole string must be a placeholder; one inside longer text is left alone.
        if (!std::regex_match(text, m, placeholder)) return;
        const long amount = m[2].matched ? std::stol(m[2].str()) : 0;
        const char unit = m[3].matched ? m[3].str()[0] : 'd';
        // The offset is in minutes: {date-1d} gives -1440, {now-90m} gives -90, and {now+3}
        // without a unit counts as days, 4320. A day is 1440 minutes, so the local hour can shift
        // across a clock change.
        const auto offset = std::chrono::minutes(amount * (unit == 'd' ? 1440 : unit == 'h' ? 60 : 1));
        const std::time_t t = std::chrono::system_clock::to_time_t(_clock() + offset);
        std::tm tm{};
        localtime_r(&t, &tm);
        char buffer[32];
        std::strftime(buffer, sizeof buffer, m[1] == "now" ? "%d.%m.%Y %H:%M" : "%d.%m.%Y", &tm);
        node = buffer;
    };
    fill(fill, answer);
    ApplySavedAnswers(answer);
    if (answer.is_object()) {
        // A failure keeps its own false status; only a reply without the field is marked as
        // successful. Replies that are arrays get neither field.
        if (!answer.contains("status")) answer["status"] = true;
        answer["serverTime"] = Now("%d.%m.%Y %H:%M");
    }
}

void DemoService::ApplySavedAnswers(json& node) const {
    if (node.is_array()) {
        for (auto& child : node) ApplySavedAnswers(child);
        return;
    }
    if (!node.is_object()) return;
    if (node.contains("isStudentAnswer") && node.contains("Id") && node["Id"].is_number_integer()) {
        const int id = node.contains("TestId") && node["TestId"].is_number_integer() && node["TestId"].get<int>() != 0
                           ? node["TestId"].get<int>()
                           : node["Id"].get<int>();
        if (const auto saved = _savedTests.find(id); saved != _savedTests.end()) {
            node["isStudentAnswer"] = true;
            node["studentAnswer"] = saved->second;
            const std::string key = node.value("CevapAnahtari", "");
            int correct = 0, wrong = 0, empty = 0;
            // For a key ABCD and saved answers ABO*E the counts are 2 correct, 1 empty and 2
            // wrong: * differs from D, and E lies past the end of the key. Without a key, each
            // character other than O is wrong.
            for (std::size_t i = 0; i < saved->second.size(); ++i) {
                const char c = saved->second[i];
                if (c == 'O') ++empty;
                else if (i < key.size() && key[i] == c) ++correct;
                else ++wrong;
            }
            if (node.contains("totalCorrect")) {
                node["totalCorrect"] = correct;
                node["totalWrong"] = wrong;
                node["totalEmpty"] = empty;
            }
        }
    }
    // One saved sitting is enough to mark the whole exam as entered.
    if (node.contains("OgrenciGirdi") && node.contains("SinavId") && node["SinavId"].is_number_integer() &&
        _savedPreps.contains(node["SinavId"].get<int>())) {
        node["OgrenciGirdi"] = true;
    }
    for (auto& [key, child] : node.items()) {
        ApplySavedAnswers(child);
    }
}

void DemoService::HandleVimeo(const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(_mutex);
    const std::string auth = req.get_header_value("Authorization");
    const std::string id = req.matches[1];
    const json& tokens = _vimeoVideos.contains("tokens") ? _vimeoVideos["tokens"] : json::array();
    // The prefix is matched in lower case only, and 7 is its length. These tokens come from
    // vimeo.json and are unrelated to those Login hands out.
    const bool allowed = auth.starts_with("bearer ") &&
                         std::find(tokens.begin(), tokens.end(), json(auth.substr(7))) != tokens.end();
    if (!allowed) {
        SendJson(res, json{{"error", "Unauthorized"}}, 401);
    } else if (_vimeoVideos.contains("videos") && _vimeoVideos["videos"].contains(id)) {
        // Sent without Finish, so placeholders in this file would not be filled.
        SendJson(res, _vimeoVideos["videos"][id]);
    } else {
        SendJson(res, json{{"error", "The requested video could not be found"}}, 404);
    }
    if (_log) _log(req.method + " " + MaskedTarget(req.target) + " -> " + std::to_string(res.status));
}

// Question pictures are drawn on request: a small white card with the question number.
void DemoService::HandleQuestionImage(const httplib::Request& req, httplib::Response& res) {
    const int number = std::atoi(std::string(req.matches[1]).c_str());
    std::lock_guard lock(_mutex);
    // operator[] creates an empty entry on first use, and empty means not drawn yet. The lock also
    // covers the drawing, so two requests for one number do not draw it at the same time.
    auto& png = _imageCache[number];
    if (png.empty()) {
        cv::Mat card(120, 360, CV_8UC3, cv::Scalar(255, 255, 255));
        cv::rectangle(card, {2, 2}, {357, 117}, cv::Scalar(60, 60, 60), 2);
        cv::putText(card, "Soru " + std::to_string(number), {20, 50}, cv::FONT_HERSHEY_SIMPLEX, 1.0, cv::Scalar(0, 0, 0), 2);
        cv::putText(card, "A) 1   B) 2   C) 3   D) 4   E) 5", {20, 95}, cv::FONT_HERSHEY_SIMPLEX, 0.6, cv::Scalar(0, 0, 0), 1);
        std::vector<std::uint8_t> bytes;
        cv::imencode(".png", card, bytes);
        png.assign(bytes.begin(), bytes.end());
    }
    res.set_content(png, "image/png");
    Log(req, 200);
}

void DemoService::HandleFmtFile(const httplib::Request& req, httplib::Response& res) {
    // The route admits only plain file names, so the path stays inside the fixture folder.
    const auto path = _dataDir / "FMT" / std::string(req.matches[1]);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        res.status = 404;
        res.set_content("not found", "text/plain");
    } else {
        std::stringstream buffer;
        buffer << in.rdbuf();
        res.set_content(buffer.str(), "text/plain; charset=utf-8");
    }
    // Only the log call is made under the lock; the reading above uses just _dataDir, which does
    // not change after construction.
    std::lock_guard lock(_mutex);
    Log(req, res.status);
}

}  // namespace DemoService
