<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>AutoUpdate</name>
    <message>
        <source>Version %1 is available. Install it through your system&apos;s packages.</source>
        <translation type="unfinished">バージョン %1 が利用可能です。システムのパッケージからインストールしてください。</translation>
    </message>
    <message>
        <source>Download page</source>
        <translation type="unfinished">ダウンロードページ</translation>
    </message>
</context>
<context>
    <name>HalvoDezuXView</name>
    <message>
        <source>Flow</source>
        <translation type="unfinished">フロー</translation>
    </message>
    <message>
        <source>RGB Spectrum</source>
        <translation type="unfinished">スペクトル</translation>
    </message>
    <message>
        <source>Ripple</source>
        <translation type="unfinished">波紋</translation>
    </message>
    <message>
        <source>Blink</source>
        <translation type="unfinished">点滅</translation>
    </message>
    <message>
        <source>Pulse</source>
        <translation type="unfinished">呼吸</translation>
    </message>
    <message>
        <source>Wave</source>
        <translation type="unfinished">ウェーブ</translation>
    </message>
    <message>
        <source>FullLight</source>
        <translation type="unfinished">全点灯</translation>
    </message>
    <message>
        <source>CopyColor</source>
        <translation type="unfinished">色をコピー</translation>
    </message>
    <message>
        <source>Music_1</source>
        <translation type="unfinished">サウンド_1</translation>
    </message>
    <message>
        <source>Music_2</source>
        <translation type="unfinished">サウンド_2</translation>
    </message>
    <message>
        <source>Music_3</source>
        <translation type="unfinished">サウンド_3</translation>
    </message>
    <message>
        <source>Mobile_1</source>
        <translation type="unfinished">モバイル_1</translation>
    </message>
    <message>
        <source>Mobile_2</source>
        <translation type="unfinished">モバイル_2</translation>
    </message>
    <message>
        <source>Mobile_3</source>
        <translation type="unfinished">モバイル_3</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation type="unfinished">温度</translation>
    </message>
    <message>
        <source>Cross</source>
        <translation type="unfinished">クロス</translation>
    </message>
    <message>
        <source>Q.V</source>
        <translation type="unfinished">QV</translation>
    </message>
    <message>
        <source>Shooting Start</source>
        <translation type="unfinished">流れ星</translation>
    </message>
    <message>
        <source>Black Hole</source>
        <translation type="unfinished">暗黒</translation>
    </message>
    <message>
        <source>Aurora</source>
        <translation type="unfinished">オーロラ</translation>
    </message>
    <message>
        <source>Q5 RGB Sync</source>
        <translation type="unfinished">Q5 RGB同期</translation>
    </message>
    <message>
        <source>Twinkle</source>
        <translation type="unfinished">きらめき</translation>
    </message>
    <message>
        <source>Gaming</source>
        <translation type="unfinished">ゲーミング</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation type="unfinished">天気</translation>
    </message>
    <message>
        <source>Firefly</source>
        <translation type="unfinished">ホタル</translation>
    </message>
    <message>
        <source>Heartbeat</source>
        <translation type="unfinished">鼓動</translation>
    </message>
    <message>
        <source>Stack</source>
        <translation type="unfinished">スタック</translation>
    </message>
    <message>
        <source>Roundabout</source>
        <translation type="unfinished">ラウンド</translation>
    </message>
    <message>
        <source>Swirl</source>
        <translation type="unfinished">渦巻き</translation>
    </message>
    <message>
        <source>RGB</source>
        <translation type="unfinished">RGB</translation>
    </message>
    <message>
        <source>Single</source>
        <translation type="unfinished">単色</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation type="unfinished">オフ</translation>
    </message>
    <message>
        <source>Extreme</source>
        <translation type="unfinished">最速</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation type="unfinished">速い</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished">普通</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation type="unfinished">遅い</translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished">完了</translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished">初期値</translation>
    </message>
    <message>
        <source>Color</source>
        <translation type="unfinished">色</translation>
    </message>
    <message>
        <source>LED BRIGHTNESS</source>
        <translation type="unfinished">LED輝度</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation type="unfinished">高性能</translation>
    </message>
    <message>
        <source>Silent</source>
        <translation type="unfinished">静音</translation>
    </message>
    <message>
        <source>Perfor-mance</source>
        <translation type="unfinished">高性能</translation>
    </message>
    <message>
        <source>PWM</source>
        <translation type="unfinished">PWM</translation>
    </message>
    <message>
        <source>Light Mode</source>
        <translation type="unfinished">発光モード</translation>
    </message>
    <message>
        <source>Color Mode</source>
        <translation type="unfinished">カラーモード</translation>
    </message>
    <message>
        <source>Light Speed</source>
        <translation type="unfinished">発光速度</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">取消</translation>
    </message>
</context>
<context>
    <name>HalvoRGBFanView</name>
    <message>
        <source>Blink</source>
        <translation type="unfinished">点滅</translation>
    </message>
    <message>
        <source>Perfor-mance</source>
        <translation type="unfinished">高性能</translation>
    </message>
    <message>
        <source>Silent</source>
        <translation type="unfinished">静音</translation>
    </message>
    <message>
        <source>FAN MODE</source>
        <translation type="unfinished">ファンモード</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation type="unfinished">高性能</translation>
    </message>
    <message>
        <source>LED BRIGHTNESS</source>
        <translation type="unfinished">LED輝度</translation>
    </message>
    <message>
        <source>FAN</source>
        <translation type="unfinished">ファン</translation>
    </message>
</context>
<context>
    <name>JoinelDezuView</name>
    <message>
        <source>Joinel Zora</source>
        <translation type="unfinished">Joinel Zora</translation>
    </message>
    <message>
        <source>RGB</source>
        <translation type="unfinished">RGB</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation type="unfinished">フラッシュ</translation>
    </message>
    <message>
        <source>Blink</source>
        <translation type="unfinished">点滅</translation>
    </message>
    <message>
        <source>LED BRIGHTNESS</source>
        <translation type="unfinished">LED輝度</translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>PROFILE</source>
        <translation type="unfinished">プロファイル</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0001</source>
        <translation type="unfinished">ファンコントローラーが見つかりません。ファンコントローラーが接続されているか確認してください。</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0002</source>
        <translation type="unfinished">ファンコントローラーの番号が重複しています。番号を設定し直してください。</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0003</source>
        <translation type="unfinished">ファンコントローラーの番号が重複しています。番号を設定し直してください。</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0004</source>
        <translation type="unfinished">ファンコントローラーの番号が重複しています。番号を設定し直してください。</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0005</source>
        <translation type="unfinished">ファンコントローラーの番号が重複しています。番号を設定し直してください。</translation>
    </message>
    <message>
        <source>Error_Code_S_0x0002</source>
        <translation type="unfinished">ソフトウェアエラーが発生しました。</translation>
    </message>
    <message>
        <source>Copyright © Prismora contributors. All rights reserved.</source>
        <translation type="unfinished">著作権 © Prismora 貢献者。無断転載を禁じます。</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation type="unfinished">IPアドレス</translation>
    </message>
    <message>
        <source>TEMP</source>
        <translation type="unfinished">温度</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation type="unfinished">保存</translation>
    </message>
    <message>
        <source>Error Code</source>
        <translation type="unfinished">エラーコード</translation>
    </message>
    <message>
        <source>en</source>
        <translation type="unfinished">English</translation>
    </message>
    <message>
        <source>tc</source>
        <translation type="unfinished">正體中文</translation>
    </message>
    <message>
        <source>cn</source>
        <translation type="unfinished">簡體中文</translation>
    </message>
    <message>
        <source>de</source>
        <translation type="unfinished">Deutsch</translation>
    </message>
    <message>
        <source>fr</source>
        <translation type="unfinished">Français</translation>
    </message>
    <message>
        <source>jp</source>
        <translation type="unfinished">日本語</translation>
    </message>
    <message>
        <source>th</source>
        <translation type="unfinished">ไทย</translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished">パスワード</translation>
    </message>
    <message>
        <source>No sensor was found.</source>
        <translation type="unfinished">センサーが見つかりませんでした。</translation>
    </message>
    <message>
        <source>Sensors</source>
        <translation type="unfinished">センサー</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0006</source>
        <translation type="unfinished">ファンコントローラーは接続されていますが、このユーザーには開く権限がありません。デバイスアクセスのルールをインストールし（README の「Device access」を参照）、接続し直してください。</translation>
    </message>
</context>
<context>
    <name>QVAccountLogin</name>
    <message>
        <source>Log into Prismora</source>
        <translation type="unfinished">Prismora にログイン</translation>
    </message>
    <message>
        <source>Please login to use voice assistant service. (Aamzon Alexa)&lt;Br&gt;Voice assistant will be able to control your &lt;Br&gt;Quovane Prismora devices.</source>
        <translation type="unfinished">音声アシスタント (Aamzon Alexa) を使うにはログインしてください。&lt;Br&gt;音声アシスタントから&lt;Br&gt;Quovane Prismora デバイスを操作できます。</translation>
    </message>
    <message>
        <source>Account:</source>
        <translation type="unfinished">アカウント:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished">パスワード:</translation>
    </message>
    <message>
        <source>Login</source>
        <translation type="unfinished">ログイン</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">取消</translation>
    </message>
    <message>
        <source>New to Prismora? Sign up now</source>
        <translation type="unfinished">Prismora は初めてですか？今すぐ登録</translation>
    </message>
    <message>
        <source>Please activate account via your e-mail.</source>
        <translation type="unfinished">メールからアカウントを有効にしてください。</translation>
    </message>
    <message>
        <source>Incorrect account or password</source>
        <translation type="unfinished">アカウントまたはパスワードが違います</translation>
    </message>
    <message>
        <source>Account does not exist</source>
        <translation type="unfinished">アカウントが存在しません</translation>
    </message>
    <message>
        <source>Login failed</source>
        <translation type="unfinished">ログインに失敗しました</translation>
    </message>
    <message>
        <source>Account or Password is empty</source>
        <translation type="unfinished">アカウントまたはパスワードが空です</translation>
    </message>
    <message>
        <source>Login Success, closed automatically in two seconds</source>
        <translation type="unfinished">ログインしました。2秒後に自動で閉じます</translation>
    </message>
</context>
<context>
    <name>QvHalvoRainbow</name>
    <message>
        <source>IP Address</source>
        <translation type="unfinished">IP Address</translation>
    </message>
</context>
<context>
    <name>RainbowFan</name>
    <message>
        <source>RGB</source>
        <translation type="unfinished">RGB</translation>
    </message>
    <message>
        <source>Single</source>
        <translation type="unfinished">単色</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation type="unfinished">オフ</translation>
    </message>
    <message>
        <source>So Fast</source>
        <translation type="unfinished">最速</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation type="unfinished">速い</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished">普通</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation type="unfinished">遅い</translation>
    </message>
    <message>
        <source>Snake</source>
        <translation type="unfinished">フロー</translation>
    </message>
    <message>
        <source>Cycle</source>
        <translation type="unfinished">スペクトル</translation>
    </message>
    <message>
        <source>Radar</source>
        <translation type="unfinished">波紋</translation>
    </message>
    <message>
        <source>Blink</source>
        <translation type="unfinished">点滅</translation>
    </message>
    <message>
        <source>Breath</source>
        <translation type="unfinished">呼吸</translation>
    </message>
    <message>
        <source>Whirl</source>
        <translation type="unfinished">ウェーブ</translation>
    </message>
    <message>
        <source>Light</source>
        <translation type="unfinished">全点灯</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished">色をコピー</translation>
    </message>
    <message>
        <source>Music_1</source>
        <translation type="unfinished">サウンド_1</translation>
    </message>
    <message>
        <source>Music_2</source>
        <translation type="unfinished">サウンド_2</translation>
    </message>
    <message>
        <source>Music_3</source>
        <translation type="unfinished">サウンド_3</translation>
    </message>
    <message>
        <source>Mobile_1</source>
        <translation type="unfinished">モバイル_1</translation>
    </message>
    <message>
        <source>Mobile_2</source>
        <translation type="unfinished">モバイル_2</translation>
    </message>
    <message>
        <source>Mobile_3</source>
        <translation type="unfinished">モバイル_3</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation type="unfinished">温度</translation>
    </message>
    <message>
        <source>Cross</source>
        <translation type="unfinished">クロス</translation>
    </message>
    <message>
        <source>Q.V</source>
        <translation type="unfinished">QV</translation>
    </message>
    <message>
        <source>Shooting Start</source>
        <translation type="unfinished">流れ星</translation>
    </message>
    <message>
        <source>Black Hole</source>
        <translation type="unfinished">暗黒</translation>
    </message>
    <message>
        <source>Aurora</source>
        <translation type="unfinished">オーロラ</translation>
    </message>
    <message>
        <source>Q5 RGB Sync</source>
        <translation type="unfinished">Q5 RGB同期</translation>
    </message>
    <message>
        <source>Twinkle</source>
        <translation type="unfinished">きらめき</translation>
    </message>
    <message>
        <source>Gaming</source>
        <translation type="unfinished">ゲーミング</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation type="unfinished">天気</translation>
    </message>
    <message>
        <source>Firefly</source>
        <translation type="unfinished">ホタル</translation>
    </message>
    <message>
        <source>Heartbeat</source>
        <translation type="unfinished">鼓動</translation>
    </message>
    <message>
        <source>Stack</source>
        <translation type="unfinished">スタック</translation>
    </message>
    <message>
        <source>Roundabout</source>
        <translation type="unfinished">ラウンド</translation>
    </message>
    <message>
        <source>Swirl</source>
        <translation type="unfinished">渦巻き</translation>
    </message>
    <message>
        <source>Perfor-mance</source>
        <translation type="unfinished">高性能</translation>
    </message>
    <message>
        <source>Silent</source>
        <translation type="unfinished">静音</translation>
    </message>
    <message>
        <source>PWM</source>
        <translation type="unfinished">PWM</translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished">完了</translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished">初期値</translation>
    </message>
    <message>
        <source>LED BRIGHTNESS</source>
        <translation type="unfinished">LED輝度</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation type="unfinished">高性能</translation>
    </message>
    <message>
        <source>Color</source>
        <translation type="unfinished">色</translation>
    </message>
    <message>
        <source>Color Mode</source>
        <translation type="unfinished">カラーモード</translation>
    </message>
    <message>
        <source>Light Mode</source>
        <translation type="unfinished">発光モード</translation>
    </message>
    <message>
        <source>Light Speed</source>
        <translation type="unfinished">発光速度</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">取消</translation>
    </message>
    <message>
        <source>Error_Code_S_0x0010</source>
        <translation type="unfinished">オーディオ出力を受信できませんでした。オーディオ出力が他で使用中でないか確認してください。</translation>
    </message>
    <message>
        <source>FAN</source>
        <translation type="unfinished">ファン</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished">不明</translation>
    </message>
</context>
</TS>
